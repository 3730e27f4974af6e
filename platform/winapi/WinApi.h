// The one header the system's code includes for the Windows calls it makes, and what <windows.h>
// (platform/winapi/include) gives a ported program: types and constants, GDI, USER, WGL (fonts
// included) with the WGL extensions' names, the last-error code and the module calls, in C11 and
// C++, the calls with C linkage and exported under their own names, as on Windows.
//
// Implemented, over X11/GLX (platform/x11), FreeType and fontconfig (platform/fonts):
//   [x] Pixel formats: ChoosePixelFormat (closest GLX window configuration, traced on standard
//       error with BATEAU_TRACE_PIXEL_FORMATS=1), DescribePixelFormat, SetPixelFormat (once per
//       window), GetPixelFormat, SwapBuffers.
//   [x] WGL: wglCreateContext (legacy contexts), wglDeleteContext, wglMakeCurrent,
//       wglGetCurrentContext, wglGetCurrentDC, wglShareLists (also after the joining context
//       was made, until it has been current), wglGetProcAddress (null for what the current
//       context does not offer: its OpenGL version's functions and its extensions' are offered,
//       as the Khronos registry lists them, OpenGL 1.0 and 1.1's are not, as on Windows).
//   [x] Modules: LoadLibraryA("opengl32.dll"), GetProcAddress on it (OpenGL 1.0 and 1.1, the WGL
//       calls), FreeLibrary; the usual loader's fallback after wglGetProcAddress.
//   [x] WGL extensions (WglExt.h, fetched with wglGetProcAddress): extension strings (ARB, EXT),
//       WGL_ARB_pixel_format with multisample and sRGB formats, WGL_ARB_create_context and
//       _profile (versions, core and compatibility profiles, debug and forward-compatible
//       flags), WGL_EXT_swap_control where GLX offers swap control.
//   [x] Fonts: CreateFontIndirectA, wglUseFontBitmapsA, wglUseFontOutlinesA (lines and extruded
//       polygons with metrics), Windows-1252 text.
//   [x] GDI objects: GetStockObject (DEFAULT_PALETTE, SYSTEM_FONT), SelectObject, DeleteObject,
//       GetObjectA; logical palettes (CreatePalette, SelectPalette, RealizePalette).
//   [x] Device capabilities: GetDeviceCaps of window and screen DCs (the X screen) and of page
//       DCs (asked of their PageSurface); StretchDIBits onto page DCs; the DIB records (Dib.h).
//   [x] USER: GetDC/ReleaseDC (private window DCs, screen DCs), InvalidateRect, MessageBoxA,
//       ChangeDisplaySettingsA (the X screen's mode is fixed: its current mode succeeds, any
//       other is DISP_CHANGE_BADMODE).
//   [x] Reading a window's pixels back from the X server for the class library's canvas copies
//       (ReadWindowPixels of ClassLibraryBridge.h, internal), clipped to the screen.
//   [x] GetLastError/SetLastError per thread; X and GLX errors become the failed call's code.
// Not implemented:
//   [ ] Colour-index formats, layer planes, bitmap and printer formats; ChoosePixelFormat never
//       gives a multisampled format (a descriptor cannot ask for one).
//   [ ] wglCopyContext, pbuffers, WGL_ARB_make_current_read, robustness and vendor extensions.
//   [ ] GDI drawing (lines, text, brushes, pens, regions) and memory DCs; bitmaps only through
//       StretchDIBits onto a page.
//   [ ] Palettes realized into a system palette (TrueColor displays only), palette messages.
//   [ ] Font width, escapement, orientation, underline, strike-out; synthetic bold or italic.
//   [ ] Window classes, CreateWindowEx, the message loop and window procedures: windows come from
//       the class-library stand-in (a control's Handle; ClassLibraryBridge.h).
//   [ ] Other modules than opengl32.dll, wide-character (W) calls, kernel, registry, threads.
#pragma once

#include "platform/wintypes/WinTypes.h"

#include "platform/winapi/Dib.h"
#include "platform/winapi/DisplaySettings.h"
#include "platform/winapi/FontCalls.h"
#include "platform/winapi/Gdi.h"
#include "platform/winapi/LastError.h"
#include "platform/winapi/Modules.h"
#include "platform/winapi/User.h"
#include "platform/winapi/Wgl.h"
#include "platform/winapi/WglExt.h"
