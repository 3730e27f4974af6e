// Internal to the bitmap code: the QImage behind a TBitmap, and what its files and canvas share.
#pragma once

#include "platform/vcl/graphics/Bitmap.h"

#include <QImage>

struct TBitmap::Pixels {
    QImage image;  // Format_RGB32, null while either side is 0
    int width = 0; // kept apart: a bitmap may be given one side before the other
    int height = 0;
};

namespace openglpanel::vcl {

// The bitmap whose Handle() this is; null for any other handle.
TBitmap* BitmapOfHandle(HBITMAP handle);
// Bits per pixel of the screen's pixel format (GetDeviceCaps BITSPIXEL); 32 without a screen.
int ScreenBitsPerPixel();

} // namespace openglpanel::vcl
