// TBitmap's pixels, size, handle and file reading. The pixels live in a QImage of 32-bit words;
// BMP files are read by the toolkit's image reader, which knows every variant Windows reads.
#include "platform/vcl/graphics/Bitmap.h"

#include "platform/vcl/classes/Exceptions.h"
#include "platform/vcl/graphics/BitmapPixels.h"
#include "platform/winapi/ClassLibraryBridge.h"
#include "platform/winapi/WinApi.h"

#include <QFile>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

using namespace openglpanel::vcl;

using namespace openglpanel::winapi;

namespace {

// The handle GetDIB is given: it finds its bitmap again.
class BitmapHandle : public GdiObject {
public:
    explicit BitmapHandle(TBitmap* owner) : bitmap(owner) {}
    int Describe(int, void*) const override { return 0; }
    TBitmap* bitmap;
};

// Whether an uncompressed file holds every row its header declares. The toolkit's reader stops at
// the end of the data and keeps the rows it never read; the class library reads the rows in one
// piece and fails when the file ends first. Compressed files end where their codes say.
bool HoldsEveryRow(QFile& file)
{
    const QByteArray head = file.peek(34); // before the reader has read anything
    const auto word = [&head](int at, int bytes) -> std::uint32_t {
        return bytes == 2 ? qFromLittleEndian<quint16>(head.constData() + at)
                          : qFromLittleEndian<quint32>(head.constData() + at);
    };
    if (head.size() < 26) {
        return true; // the reader refuses it
    }
    const std::uint32_t headerSize = word(14, 4);
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t bitCount = 0;
    std::uint32_t compression = 0;
    if (headerSize == 12) { // OS/2: 16-bit sizes, never compressed
        width = word(18, 2);
        height = word(20, 2);
        bitCount = word(24, 2);
    } else if (head.size() >= 34) {
        width = static_cast<std::int32_t>(word(18, 4));
        height = static_cast<std::int32_t>(word(22, 4));
        bitCount = word(28, 2);
        compression = word(30, 4);
    }
    constexpr std::uint32_t kRgb = 0, kBitFields = 3, kAlphaBitFields = 6;
    if (compression != kRgb && compression != kBitFields && compression != kAlphaBitFields) {
        return true;
    }
    // Divided rather than multiplied: a header's sizes can make the product overflow.
    const std::int64_t rowBytes = (std::abs(width) * bitCount + 31) / 32 * 4;
    const std::int64_t rows = std::abs(height);
    if (rowBytes == 0 || rows == 0) {
        return true; // the reader refuses an empty picture
    }
    const std::int64_t pixelBytes = file.size() - static_cast<std::int64_t>(word(10, 4));
    return pixelBytes >= 0 && pixelBytes / rowBytes >= rows;
}

} // namespace

namespace openglpanel::vcl {

int ScreenBitsPerPixel()
{
    HDC screen = GetDC(nullptr);
    if (screen == nullptr) {
        return 32; // no screen to follow: the usual one
    }
    const int bits = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    return bits > 0 ? bits : 32;
}

TBitmap* BitmapOfHandle(HBITMAP handle)
{
    auto* record = dynamic_cast<BitmapHandle*>(handle);
    return record != nullptr ? record->bitmap : nullptr;
}

} // namespace openglpanel::vcl

TBitmap::TBitmap() : pixels_(std::make_unique<Pixels>()) {}

TBitmap::~TBitmap() = default;

int TBitmap::Width() const
{
    return pixels_->width;
}

int TBitmap::Height() const
{
    return pixels_->height;
}

void TBitmap::SetWidth(int value)
{
    Resize(value, Height());
}

void TBitmap::SetHeight(int value)
{
    Resize(Width(), value);
}

void TBitmap::Resize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == Width() && height == Height()) {
        return;
    }
    QImage resized;
    if (width > 0 && height > 0) {
        resized = QImage(width, height, QImage::Format_RGB32);
        if (resized.isNull()) {
            throw EOutOfResources("Not enough storage is available to process this command");
        }
        resized.fill(0xFF000000u);
        const QImage& old = pixels_->image;
        const int keepWidth = std::min(width, old.width());
        for (int row = 0; row < std::min(height, old.height()); ++row) {
            std::copy_n(reinterpret_cast<const std::uint32_t*>(old.constScanLine(row)), keepWidth,
                        reinterpret_cast<std::uint32_t*>(resized.scanLine(row)));
        }
    }
    pixels_->image = std::move(resized);
    pixels_->width = width;
    pixels_->height = height;
}

int TBitmap::BitsPerPixel() const
{
    switch (pixelFormat_) {
    case pf1bit:
        return 1;
    case pf4bit:
        return 4;
    case pf8bit:
        return 8;
    case pf15bit:
        return 15;
    case pf16bit:
        return 16;
    case pf24bit:
        return 24;
    case pf32bit:
    case pfCustom:
        return 32;
    case pfDevice:
        break;
    }
    return ScreenBitsPerPixel();
}

HBITMAP TBitmap::Handle()
{
    if (!handle_) {
        handle_ = std::make_unique<BitmapHandle>(this);
    }
    return handle_.get();
}

std::uint32_t* TBitmap::ScanLine(int row)
{
    if (row < 0 || row >= Height() || pixels_->image.isNull()) {
        return nullptr;
    }
    return reinterpret_cast<std::uint32_t*>(pixels_->image.scanLine(row));
}

const std::uint32_t* TBitmap::ScanLine(int row) const
{
    if (row < 0 || row >= Height() || pixels_->image.isNull()) {
        return nullptr;
    }
    return reinterpret_cast<const std::uint32_t*>(pixels_->image.constScanLine(row));
}

void TBitmap::LoadFromFile(const AnsiString& fileName)
{
    QFile file(QFile::decodeName(fileName.c_str()));
    if (!file.open(QIODevice::ReadOnly)) {
        throw EFOpenError(AnsiString("Cannot open file \"") + fileName + "\". " +
                          AnsiString(file.errorString().toStdString()));
    }
    if (!HoldsEveryRow(file)) {
        throw EInvalidGraphic("Bitmap image is not valid");
    }
    QImageReader reader(&file, "bmp");
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    // The header's size, asked before any pixel is read (a top-down file gives a negative height).
    const QSize size = reader.size();
    if (size.width() == 0 || size.height() == 0) {
        throw EInvalidGraphic("Bitmap image is not valid");
    }
    // Kept as 32-bit words whatever the file's depth, so the reader's limit holds for those.
    const qint64 bytes = qAbs(qint64(size.width())) * qAbs(qint64(size.height())) * 4;
    const int limitMegabytes = QImageReader::allocationLimit();
    if (limitMegabytes > 0 && bytes > qint64(limitMegabytes) * 1024 * 1024) {
        throw EOutOfResources("Not enough storage is available to process this command");
    }
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        throw EInvalidGraphic("Bitmap image is not valid");
    }
    if (image.format() != QImage::Format_RGB32) {
        // Alpha is not part of a bitmap's colours: the words keep red, green and blue as stored.
        image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        if (image.isNull()) {
            throw EOutOfResources("Not enough storage is available to process this command");
        }
        if (image.format() == QImage::Format_ARGB32) {
            for (int row = 0; row < image.height(); ++row) {
                auto* line = reinterpret_cast<std::uint32_t*>(image.scanLine(row));
                for (int col = 0; col < image.width(); ++col) {
                    line[col] |= 0xFF000000u;
                }
            }
            image.reinterpretAsFormat(QImage::Format_RGB32);
        }
    }
    pixels_->width = image.width();
    pixels_->height = image.height();
    pixels_->image = std::move(image);
    pixelFormat_ = pf24bit;
}
