// The pixel formats a display offers: its GLX window configurations with a TrueColor visual,
// numbered from 1, each described as a PIXELFORMATDESCRIPTOR with its multisampling and sRGB
// capability beside it (the window system's PixelFormatOffer, its config a GLXFBConfig). The
// single-sampled formats come first, then the multisampled ones, each group in the order
// glXGetFBConfigs lists them: the numbers of the formats ChoosePixelFormat can give stay the same
// whatever multisampled configurations a driver adds, and whatever order glXChooseFBConfig, which
// picks them out, would sort them in.
#pragma once

#include "platform/wintypes/Records.h"
#include "platform/wintypes/WindowSystem.h"

#include <optional>
#include <vector>

struct __GLXFBConfigRec;

namespace openglpanel::x11 {

using wintypes::PixelFormatOffer;

// Asks GLX for the formats of the screen, all on the calling thread. DirectColor configurations
// are left out: they would need their colormap filled. The layer keeps a table per screen in the
// display's record, made by DriverPreparation's MakePixelFormatTable from the same three steps:
std::vector<PixelFormatOffer> QueryGlxPixelFormats(XDisplay* display, int screen);
// 1. the configurations a format can be made of, in the order glXGetFBConfigs lists them;
std::vector<__GLXFBConfigRec*> OfferedGlxConfigs(XDisplay* display, int screen);
// 2. configs[from, to) described into described[from, to), left empty for a configuration with
//    no visual after all (GLX's queries are safe from any thread: ranges may be described at once);
void DescribeGlxConfigs(XDisplay* display, const std::vector<__GLXFBConfigRec*>& configs, std::size_t from,
                        std::size_t to, std::vector<std::optional<PixelFormatOffer>>& described);
// 3. the described formats in the table's order, single-sampled ones first.
std::vector<PixelFormatOffer>
ArrangeGlxPixelFormats(const std::vector<std::optional<PixelFormatOffer>>& described);
using wintypes::DescriptorsOf;
using wintypes::SingleSampledCount;

} // namespace openglpanel::x11
