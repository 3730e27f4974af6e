// Reading what a window shows, for the class-library stand-in's canvas copies (a bitmap filled
// from a window's device context). Internal to the stand-in: Windows does this with BitBlt from
// the window's DC into a memory DC, which this layer does not have.
#pragma once

#include "platform/winapi/WinTypes.h"

#include <cstdint>

// Copies the rectangle (x, y, width, height) of the DC's window (window coordinates; the GL window
// when the pixel format is set, else the native one) into `pixels`, top-down rows of `stride`
// words, each 0xFFRRGGBB. Only the part inside the window and on the screen is read, from the X
// server; the rest of `pixels` is left as it was. TRUE also when nothing of the rectangle is on
// the screen or the window is not mapped. FALSE with ERROR_INVALID_HANDLE for a bad DC,
// ERROR_NOT_SUPPORTED for a DC without a window, or the X error's code.
BOOL ReadWindowPixels(HDC dc, int x, int y, int width, int height, std::uint32_t* pixels, int stride);
