// Making and freeing the records behind HDCs, for the calls that hand them out.
#pragma once

#include "platform/wintypes/Records.h"

namespace openglpanel::winapi {

// A new DC of the window (null for the screen), with the stock default palette and system font.
HDC CreateDeviceContext(WindowRecord* window, XDisplay* display, int screen);
void DestroyDeviceContext(HDC dc);

} // namespace openglpanel::winapi
