// The pixel formats an EGL display offers: its configurations that draw desktop OpenGL to a window
// in RGB, numbered from 1, each described as a PIXELFORMATDESCRIPTOR, single-sampled ones first and
// multisampled ones after them, each group in the order eglGetConfigs lists them. EGL has no
// colour-index, accumulation, auxiliary or layer buffers, and every window surface is double
// buffered.
#pragma once

#include "platform/wintypes/WindowSystem.h"

#include <vector>

namespace openglpanel::wayland {

// `srgb`: whether the display offers EGL_KHR_gl_colorspace, so that a surface of an 8-bit format
// can be made sRGB-capable.
std::vector<wintypes::PixelFormatOffer> QueryEglPixelFormats(void* eglDisplay, bool srgb);

} // namespace openglpanel::wayland
