// The pixel formats a display offers: its GLX window configurations with a TrueColor visual,
// numbered from 1 in GLX's own order, each described as a PIXELFORMATDESCRIPTOR.
#pragma once

#include "platform/wintypes/Records.h"

#include <vector>

namespace openglpanel::x11 {

struct GlxPixelFormat {
    __GLXFBConfigRec* config = nullptr;
    unsigned long visualId = 0;
    PIXELFORMATDESCRIPTOR descriptor{};
};

// Asks GLX for the formats of the screen (XConnection keeps them for its display). Multisample
// configurations are left out: a PIXELFORMATDESCRIPTOR cannot ask for them, and DirectColor ones
// would need their colormap filled.
std::vector<GlxPixelFormat> QueryGlxPixelFormats(XDisplay* display, int screen);

// The descriptors alone, in the same order, for the choice policy.
std::vector<PIXELFORMATDESCRIPTOR> DescriptorsOf(const std::vector<GlxPixelFormat>& formats);

} // namespace openglpanel::x11
