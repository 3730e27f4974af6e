// Reads a device-independent bitmap (header, colour table or masks, pixel rows) into a toolkit
// image, for drawing it on a printed page.
#pragma once

#include "platform/winapi/Dib.h"

#include <QImage>

namespace openglpanel::vcl {

// The DIB as an RGB image, rows top-down whatever the DIB's row order. Reads BI_RGB at 1, 4, 8
// (with a colour table), 16 (5-5-5), 24 and 32 bits, and BI_BITFIELDS at 16 and 32 bits. A null
// image for a header it cannot read or for colours given as palette indices (DIB_PAL_COLORS).
QImage DibToImage(const BITMAPINFO& info, const void* bits, UINT usage);

} // namespace openglpanel::vcl
