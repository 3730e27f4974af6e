/* The header a ported Windows program includes for the Windows calls: the stand-in's whole Windows
 * surface (types, handles and constants, GDI, USER, WGL with the WGL extensions' names, the
 * last-error code, and LoadLibraryA/GetProcAddress/FreeLibrary for opengl32.dll), in C and C++.
 * What the stand-in does not implement is not declared, so that a program using it fails to
 * compile with the name; platform/winapi/WinApi.h lists both. */
#pragma once

#include "platform/winapi/WinApi.h"
