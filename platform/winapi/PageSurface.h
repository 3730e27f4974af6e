// What a device context of a printed page needs from whoever owns the page (the class-library
// stand-in's printer, which draws with the toolkit): its capabilities and its bitmap drawing.
// A DeviceContext whose `page` is set answers GetDeviceCaps and StretchDIBits through it.
#pragma once

#include "platform/winapi/Dib.h"

class PageSurface {
public:
    virtual ~PageSurface() = default;
    // GetDeviceCaps for the page (LOGPIXELSX, HORZRES, ...); 0 for an index it does not know.
    virtual int DeviceCaps(int index) const = 0;
    // StretchDIBits onto the page; arguments already checked for a live DC.
    virtual int StretchDIBits(int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                              int srcWidth, int srcHeight, const void* bits, const BITMAPINFO* info,
                              UINT usage, DWORD rop) = 0;
};
