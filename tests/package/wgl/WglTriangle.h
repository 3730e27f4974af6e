/* The Windows OpenGL part of the ported program, callable from its C++ part. */
#pragma once

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Draws on `window` the Windows way, `loaderWindow` holding the context that loads the WGL
 * extension functions; says what it found on standard output and returns the number of failures. */
int DrawTriangleTheWindowsWay(HWND loaderWindow, HWND window, int width, int height);

#ifdef __cplusplus
}
#endif
