// Stands in for WGL, the binding of OpenGL rendering contexts to windows, over GLX.
// The font calls (wglUseFontBitmapsA, wglUseFontOutlinesA) are declared beside the font code.
#pragma once

#include "platform/wintypes/WinTypes.h"

// typedef, not using, and (void) for no arguments: these headers are read as C too.
// NOLINTBEGIN(modernize-use-using,modernize-redundant-void-arg)

OPENGLPANEL_C_BEGIN

// A legacy (compatibility) context for the pixel format of the DC's window; null and
// ERROR_INVALID_PIXEL_FORMAT when the window has no pixel format yet.
OPENGLPANEL_API HGLRC wglCreateContext(HDC dc);
// Makes it not current first if it is current on this thread.
OPENGLPANEL_API BOOL wglDeleteContext(HGLRC context);
// Both null: no context current (TRUE). Otherwise both must be valid and of the same pixel format.
OPENGLPANEL_API BOOL wglMakeCurrent(HDC dc, HGLRC context);
OPENGLPANEL_API HGLRC wglGetCurrentContext(void);
OPENGLPANEL_API HDC wglGetCurrentDC(void);
// `joining` takes the display lists and textures of `shared`. FALSE with ERROR_BUSY once
// `joining` may hold objects of its own (it has been current).
OPENGLPANEL_API BOOL wglShareLists(HGLRC shared, HGLRC joining);

// The address of an OpenGL or WGL extension function, to be called with a context of the same
// pixel format current. Null with ERROR_PROC_NOT_FOUND when no context is current on the thread,
// for a WGL name the stand-in does not serve (WglExt.h lists those it serves), and for an OpenGL
// function the current context does not offer: one neither of its version and profile nor of an
// extension it lists, by the Khronos registry. The functions of OpenGL 1.0 and 1.1 are null too,
// as on Windows, where opengl32.dll exports them: GetProcAddress (Modules.h) gives them.
OPENGLPANEL_API PROC wglGetProcAddress(LPCSTR name);

OPENGLPANEL_C_END
// NOLINTEND(modernize-use-using,modernize-redundant-void-arg)
