// Stands in for the module calls a Windows OpenGL program makes to reach opengl32.dll: the usual
// loader asks wglGetProcAddress first and, for the OpenGL 1.1 names it does not answer, the
// library itself with GetProcAddress. Only opengl32.dll is known: it opens the system's OpenGL
// library. Not implemented: any other module, GetModuleHandle, wide-character names.
#pragma once

#include "platform/wintypes/WinTypes.h"

// typedef, not using, and (void) for no arguments: these headers are read as C too.
// NOLINTBEGIN(modernize-use-using,modernize-redundant-void-arg)
OPENGLPANEL_C_BEGIN

// "opengl32.dll" (any case, with or without ".dll" or a folder before it): a handle of the
// system's OpenGL library, counted as Windows counts a module's loads. Null with
// ERROR_MOD_NOT_FOUND for any other name, or when the system has no OpenGL library.
OPENGLPANEL_API HMODULE LoadLibraryA(LPCSTR fileName);
// What opengl32.dll exports: the functions of OpenGL 1.0 and 1.1 (the system library's), and the
// WGL calls of Wgl.h and FontCalls.h (this library's). Null with ERROR_PROC_NOT_FOUND for any
// other name, OpenGL's later functions among them (wglGetProcAddress gives those), and with
// ERROR_INVALID_HANDLE for a handle LoadLibraryA did not give.
OPENGLPANEL_API FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
// One load fewer; the library is closed with the last. FALSE with ERROR_INVALID_HANDLE for a
// handle that is not loaded.
OPENGLPANEL_API BOOL FreeLibrary(HMODULE module);

OPENGLPANEL_C_END
// NOLINTEND(modernize-use-using,modernize-redundant-void-arg)

// Programs built without UNICODE call the ANSI form by its plain name.
#ifndef LoadLibrary
#define LoadLibrary LoadLibraryA
#endif
