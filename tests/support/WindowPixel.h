// What a GL window shows, read from the X server: Mesa's front-buffer reads do not see the window.
#pragma once

#include "platform/wintypes/WinTypes.h"

#include <vector>

// The window's pixel at (x, y) as red, green, blue; empty when the server cannot read it.
std::vector<int> WindowPixel(HWND window, int x, int y);
