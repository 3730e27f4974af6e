// The printer's capabilities and page: GetDeviceCaps from the toolkit's page layout, StretchDIBits
// as an image drawn with the painter.
#include "platform/vcl/printers/PrinterPage.h"

#include "platform/vcl/graphics/DibImage.h"
#include "platform/winapi/Gdi.h"
#include "platform/winapi/LastError.h"

#include <QPageLayout>
#include <QPainter>

#include <cmath>
#include <cstdlib>

namespace openglpanel::vcl {

namespace {

// The rectangle from a corner and two extents, either of which may be negative.
QRect RectFromExtents(int x, int y, int width, int height)
{
    return {width < 0 ? x + width : x, height < 0 ? y + height : y, std::abs(width), std::abs(height)};
}

} // namespace

PrinterCapabilities::PrinterCapabilities(int resolution, const QPageLayout& layout)
{
    const QRect sheet = layout.fullRectPixels(resolution);
    // The sheet less the layout's margins, each edge rounded to printer pixels; in full-page mode
    // too, where the toolkit paints from the sheet's corner.
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    const auto pixels = [resolution](qreal points) {
        return static_cast<int>(std::lround(points * resolution / 72.0));
    };
    const QRect printable = sheet.adjusted(pixels(margins.left()), pixels(margins.top()),
                                           -pixels(margins.right()), -pixels(margins.bottom()));
    const auto millimetres = [resolution](int dots) {
        return static_cast<int>(std::lround(dots * 25.4 / resolution));
    };
    caps = {
        {LOGPIXELSX, resolution},
        {LOGPIXELSY, resolution},
        {HORZRES, printable.width()},
        {VERTRES, printable.height()},
        {HORZSIZE, millimetres(printable.width())},
        {VERTSIZE, millimetres(printable.height())},
        {PHYSICALWIDTH, sheet.width()},
        {PHYSICALHEIGHT, sheet.height()},
        {PHYSICALOFFSETX, printable.x()},
        {PHYSICALOFFSETY, printable.y()},
        {BITSPIXEL, 24},
        {PLANES, 1},
    };
}

int PrinterCapabilities::DeviceCaps(int index) const
{
    const auto found = caps.find(index);
    return found != caps.end() ? found->second : 0;
}

int PrinterCapabilities::StretchDIBits(int, int, int, int, int, int, int, int, const void*, const BITMAPINFO*,
                                       UINT, DWORD)
{
    SetLastError(ERROR_NOT_SUPPORTED);
    return 0;
}

PrinterPage::PrinterPage(int resolution, const QPageLayout& layout, QPainter& painter)
    : PrinterCapabilities(resolution, layout), painter(painter),
      origin(QPoint(DeviceCaps(PHYSICALOFFSETX), DeviceCaps(PHYSICALOFFSETY)) -
             layout.paintRectPixels(resolution).topLeft())
{
}

int PrinterPage::StretchDIBits(int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                               int srcWidth, int srcHeight, const void* bits, const BITMAPINFO* info,
                               UINT usage, DWORD rop)
{
    if (rop != SRCCOPY) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return 0;
    }
    QImage image = DibToImage(*info, bits, usage);
    if (image.isNull()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (destWidth == 0 || destHeight == 0 || srcWidth == 0 || srcHeight == 0) {
        return 0;
    }
    // Opposite signs of a destination and a source extent mirror the picture along that axis.
    const bool mirrorX = (destWidth < 0) != (srcWidth < 0);
    const bool mirrorY = (destHeight < 0) != (srcHeight < 0);
    const QRect destination = RectFromExtents(xDest, yDest, destWidth, destHeight);
    QRect source = RectFromExtents(xSrc, ySrc, srcWidth, srcHeight);
    // The source's y counts from the bottom row of a bottom-up DIB.
    if (info->bmiHeader.biHeight > 0) {
        source.moveTop(image.height() - source.top() - source.height());
    }
    const QRect drawn = source.intersected(image.rect());
    if (drawn.isEmpty()) {
        return 0;
    }
    // The part of the destination that the drawn part of the source covers.
    const double scaleX = static_cast<double>(destination.width()) / source.width();
    const double scaleY = static_cast<double>(destination.height()) / source.height();
    QRectF target(destination.x() + (drawn.x() - source.x()) * scaleX,
                  destination.y() + (drawn.y() - source.y()) * scaleY, drawn.width() * scaleX,
                  drawn.height() * scaleY);
    painter.save();
    painter.translate(origin);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The picture goes into the document as it is, not as a lossy JPEG copy.
    painter.setRenderHint(QPainter::LosslessImageRendering, true);
    if (mirrorX || mirrorY) {
        target = QRectF(mirrorX ? 2 * destination.x() + destination.width() - target.right() : target.x(),
                        mirrorY ? 2 * destination.y() + destination.height() - target.bottom() : target.y(),
                        target.width(), target.height());
        painter.drawImage(target, image.copy(drawn).mirrored(mirrorX, mirrorY));
    } else {
        painter.drawImage(target, image, QRectF(drawn));
    }
    painter.restore();
    return drawn.height();
}

} // namespace openglpanel::vcl
