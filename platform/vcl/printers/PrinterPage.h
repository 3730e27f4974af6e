// The printer as its device contexts see it: the capabilities of its page, read from the toolkit's
// printer, and the page of an open document, which StretchDIBits draws on with the toolkit's painter.
#pragma once

#include "platform/winapi/ClassLibraryBridge.h"

#include <QPoint>

#include <map>

class QPageLayout;
class QPainter;

namespace openglpanel::vcl {

// GetDeviceCaps of a page, fixed when read: resolution, printable area and sheet in printer pixels.
// The printable area is the sheet less the layout's margins, which the printer's job sets to its
// imageable area.
class PrinterCapabilities : public openglpanel::winapi::PageSurface {
public:
    // The page of that layout at that resolution in dots per inch.
    PrinterCapabilities(int resolution, const QPageLayout& layout);
    int DeviceCaps(int index) const override;
    // An information context draws nothing: 0 with ERROR_NOT_SUPPORTED.
    int StretchDIBits(int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
                      int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage,
                      DWORD rop) override;

private:
    std::map<int, int> caps;
};

// The page of an open print job: the same capabilities, and bitmaps drawn with the painter in
// printer pixels, the origin at the printable area's top left corner (the painter's own origin is
// the corner of the layout's paint rectangle: the sheet's in full-page mode).
class PrinterPage : public PrinterCapabilities {
public:
    PrinterPage(int resolution, const QPageLayout& layout, QPainter& painter);
    // Nearest-neighbour scaling, as SRCCOPY stretching does; only SRCCOPY. Returns the source scan
    // lines drawn; 0 with ERROR_INVALID_PARAMETER for a DIB it cannot read.
    int StretchDIBits(int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
                      int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage,
                      DWORD rop) override;

private:
    QPainter& painter;
    QPoint origin; // the printable area's corner from the painter's origin
};

} // namespace openglpanel::vcl
