// The pixel formats a display offers: its GLX window configurations with a TrueColor visual,
// numbered from 1, each described as a PIXELFORMATDESCRIPTOR with its multisampling and sRGB
// capability beside it. The single-sampled formats come first, then the multisampled ones, each
// group in the order glXGetFBConfigs lists them: the numbers of the formats ChoosePixelFormat can
// give stay the same whatever multisampled configurations a driver adds, and whatever order
// glXChooseFBConfig, which picks them out, would sort them in.
#pragma once

#include "platform/wintypes/Records.h"

#include <vector>

namespace openglpanel::x11 {

struct GlxPixelFormat {
    __GLXFBConfigRec* config = nullptr;
    unsigned long visualId = 0;
    PIXELFORMATDESCRIPTOR descriptor{};
    int samples = 0;          // samples per pixel of a multisampled format, 0 for a single-sampled one
    bool srgbCapable = false; // GL_FRAMEBUFFER_SRGB can be turned on for it
};

// Asks GLX for the formats of the screen (XConnection keeps them for its display). DirectColor
// configurations are left out: they would need their colormap filled.
std::vector<GlxPixelFormat> QueryGlxPixelFormats(XDisplay* display, int screen);

// The descriptors alone, in the same order, for the choice policy.
std::vector<PIXELFORMATDESCRIPTOR> DescriptorsOf(const std::vector<GlxPixelFormat>& formats);
// How many formats lead the table single-sampled (the ones a PIXELFORMATDESCRIPTOR can ask for).
std::size_t SingleSampledCount(const std::vector<GlxPixelFormat>& formats);

} // namespace openglpanel::x11
