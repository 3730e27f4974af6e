// Internal to the bitmap code: the QImage behind a TBitmap, and what its files and canvas share.
#pragma once

#include "platform/vcl/Bitmap.h"

#include <QImage>

struct TBitmap::Pixels {
    QImage image; // Format_RGB32, null while the bitmap is empty
};

// The bitmap whose Handle() this is; null for any other handle.
TBitmap* BitmapOfHandle(HBITMAP handle);
// Bits per pixel of the screen's pixel format (GetDeviceCaps BITSPIXEL); 32 without a screen.
int ScreenBitsPerPixel();
