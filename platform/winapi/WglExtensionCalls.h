// The WGL extension functions of the stand-in (WglExt.h), under names of their own. Programs reach
// them as Windows programs do, through wglGetProcAddress with a context current; the panel of this
// library calls them here, since it chooses its format before it has a context to load them with.
#pragma once

#include "platform/wintypes/WinTypes.h"

namespace openglpanel::winapi {

// WGL_ARB_extensions_string, WGL_EXT_extensions_string: the WGL extensions served for the DC's
// display (the current context's, or the process's display, for the EXT form), space-separated.
const char* GetExtensionsStringARB(HDC dc);
const char* GetExtensionsStringEXT();

// WGL_ARB_pixel_format: the formats' attributes, and the formats that meet a list of them (exact
// and minimum criteria), best first by ChoosePixelFormat's closest-match rule, then fewest samples.
BOOL GetPixelFormatAttribivARB(HDC dc, int format, int layerPlane, UINT count, const int* attributes,
                               int* values);
BOOL GetPixelFormatAttribfvARB(HDC dc, int format, int layerPlane, UINT count, const int* attributes,
                               FLOAT* values);
BOOL ChoosePixelFormatARB(HDC dc, const int* intAttributes, const FLOAT* floatAttributes, UINT maxFormats,
                          int* formats, UINT* formatCount);

// ChoosePixelFormat with what a descriptor cannot say: at least `samples` samples per pixel (0:
// single-sampled) and an sRGB-capable format. 0 with ERROR_INVALID_PIXEL_FORMAT when none has both.
int ChoosePixelFormatWithSamples(HDC dc, const PIXELFORMATDESCRIPTOR* request, int samples, bool srgbCapable);

// WGL_ARB_create_context(_profile): a context of a chosen version, profile and flags for the DC's
// window, made at once. Null with ERROR_INVALID_VERSION_ARB, ERROR_INVALID_PROFILE_ARB,
// ERROR_INVALID_OPERATION (share context), ERROR_INVALID_PARAMETER (attribute) or the window's code.
HGLRC CreateContextAttribsARB(HDC dc, HGLRC share, const int* attributes);

// WGL_EXT_swap_control, on the window of the current context. Without GLX_EXT_swap_control or
// GLX_MESA_swap_control, FALSE with ERROR_NOT_SUPPORTED, and the interval reads as 1.
BOOL SwapIntervalEXT(int interval);
int GetSwapIntervalEXT();

} // namespace openglpanel::winapi
