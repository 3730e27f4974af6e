// Printing the panel: the picture captured as for a snapshot, placed on one page of the default
// printer at the margins and the size the print scale asks for, through a device-independent copy.
#include "glpanel/OpenGLPanel.h"
#include "glpanel/PrintPlacement.h"
#include "platform/vcl/printers/Printers.h"

#include <cstddef>
#include <memory>
#include <new>

using namespace openglpanel::glpanel;

void TOpenGLPanel::PrintOpenGLPanel()
{
    TBitmap bitmap;
    CaptureInto(bitmap);
    const int width = bitmap.Width();
    const int height = bitmap.Height();

    // Raises the class library's printer error when there is no (default) printer.
    TPrinter* printer = Printer();
    HDC information = printer->Handle();
    const PrintedPageCaps page{GetDeviceCaps(information, LOGPIXELSX), GetDeviceCaps(information, LOGPIXELSY),
                               GetDeviceCaps(information, HORZRES), GetDeviceCaps(information, VERTRES)};
    if (FPrintScale == pglProportional && FPixelsPerInch < 1) {
        SetOpenGLPixelsPerInch(96);
    }
    const PrintPlacement placed = PlacePrintedPicture(FPrintScale, FPixelsPerInch, width, height, page);

    unsigned int headerSize = 0;
    unsigned int imageSize = 0;
    GetDIBSizes(bitmap.Handle(), headerSize, imageSize);
    const std::unique_ptr<std::byte[]> header(new (std::nothrow) std::byte[headerSize]);
    const std::unique_ptr<std::byte[]> bits(new (std::nothrow) std::byte[imageSize]);
    if (header == nullptr || bits == nullptr) {
        ShowMessage("Print: Malloc Error");
        return;
    }

    printer->BeginDoc();
    GetDIB(bitmap.Handle(), bitmap.Palette(), header.get(), bits.get());
    StretchDIBits(printer->Canvas()->Handle(), placed.left, placed.top, placed.width, placed.height, 0, 0,
                  width, height, bits.get(), reinterpret_cast<const BITMAPINFO*>(header.get()),
                  DIB_RGB_COLORS, SRCCOPY);
    printer->EndDoc();
}
