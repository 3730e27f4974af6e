// Reads a DIB into a QImage one pixel at a time: the rows are small enough (a captured panel) that
// clarity wins over a format-specific fast path.
#include "platform/vcl/graphics/DibImage.h"

#include <bit>
#include <cstring>

namespace openglpanel::vcl {

namespace {

// One colour channel given by a mask over the pixel value, scaled to 8 bits.
struct Channel {
    DWORD mask = 0;
    int shift = 0;
    DWORD maximum = 0;

    explicit Channel(DWORD value) : mask(value)
    {
        if (mask != 0) {
            // The mask brought down to bit 0 gives the channel's largest value: 0x07E0 gives shift
            // 5 and maximum 63.
            shift = std::countr_zero(mask);
            maximum = mask >> shift;
        }
    }
    int Read(DWORD pixel) const
    {
        // A zero mask leaves the channel at 0 instead of dividing by zero.
        if (maximum == 0) {
            return 0;
        }
        const DWORD value = (pixel & mask) >> shift;
        // Scales to 0 to 255 with rounding: 16 of 63 gives (4080 + 31) / 63 = 65, and 31 of 31
        // gives 255.
        return static_cast<int>((value * 255 + maximum / 2) / maximum);
    }
};

DWORD ReadLittleEndian(const BYTE* bytes, int count)
{
    DWORD value = 0;
    // The last byte is taken first so the first ends up lowest: bytes 1F 7C read as 0x7C1F.
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

bool MasksAreUsable(DWORD red, DWORD green, DWORD blue)
{
    // Each a run of set bits, none overlapping.
    for (DWORD mask : {red, green, blue}) {
        // A contiguous run shifted down to bit 0, plus one, is a power of two: 0x3F + 1 = 0x40
        // passes, 0x5 + 1 = 6 fails.
        if (mask != 0 && !std::has_single_bit((mask >> std::countr_zero(mask)) + 1)) {
            return false;
        }
    }
    return (red & green) == 0 && (red & blue) == 0 && (green & blue) == 0;
}

} // namespace

QImage DibToImage(const BITMAPINFO& info, const void* bits, UINT usage)
{
    const BITMAPINFOHEADER& header = info.bmiHeader;
    // A negative width, a zero height, a usage other than DIB_RGB_COLORS or missing bits give a
    // null image; a negative height means the rows run top-down.
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biWidth <= 0 || header.biHeight == 0 ||
        header.biPlanes != 1 || usage != DIB_RGB_COLORS || bits == nullptr) {
        return {};
    }
    const int bitCount = header.biBitCount;
    const int width = header.biWidth;
    const bool bottomUp = header.biHeight > 0;
    const int height = bottomUp ? header.biHeight : -header.biHeight;
    const auto* afterHeader = reinterpret_cast<const BYTE*>(&info) + header.biSize;

    QList<QRgb> table;
    DWORD masks[3] = {};
    if (header.biCompression == BI_RGB && (bitCount == 1 || bitCount == 4 || bitCount == 8)) {
        // biClrUsed 0 means the full table for the depth; a count larger than the depth can index
        // is refused. The entries follow the header directly.
        const DWORD entries = header.biClrUsed != 0 ? header.biClrUsed : (1u << bitCount);
        if (entries > (1u << bitCount)) {
            return {};
        }
        for (DWORD i = 0; i < entries; ++i) {
            RGBQUAD quad;
            std::memcpy(&quad, afterHeader + i * sizeof(RGBQUAD), sizeof quad);
            table.append(qRgb(quad.rgbRed, quad.rgbGreen, quad.rgbBlue));
        }
    } else if (header.biCompression == BI_RGB && bitCount == 16) {
        // Uncompressed 16 bits are 5-5-5.
        masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    } else if (header.biCompression == BI_RGB && (bitCount == 24 || bitCount == 32)) {
        // 24 and 32 bits share these masks, so the fourth byte of a 32-bit pixel is ignored.
        masks[0] = 0xFF0000, masks[1] = 0x00FF00, masks[2] = 0x0000FF;
    } else if (header.biCompression == BI_BITFIELDS && (bitCount == 16 || bitCount == 32)) {
        // After a plain header the three masks follow it; later headers hold them at its end.
        const BYTE* source = header.biSize == sizeof(BITMAPINFOHEADER)
                                 ? afterHeader
                                 : reinterpret_cast<const BYTE*>(&info) + sizeof(BITMAPINFOHEADER);
        std::memcpy(masks, source, sizeof masks);
        if (!MasksAreUsable(masks[0], masks[1], masks[2])) {
            return {};
        }
    } else {
        return {}; // run-length encoding, JPEG or PNG contents, odd depths
    }

    const Channel red(masks[0]), green(masks[1]), blue(masks[2]);
    // Three pixels at 24 bits take 72 bits, rounded up to 3 words, 12 bytes.
    const int stride = ((width * bitCount + 31) / 32) * 4; // rows are padded to 32 bits
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) {
        return {};
    }
    const auto* rows = static_cast<const BYTE*>(bits);
    for (int y = 0; y < height; ++y) {
        // A bottom-up DIB stores the picture's top row last.
        const BYTE* row = rows + static_cast<qsizetype>(bottomUp ? height - 1 - y : y) * stride;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (bitCount <= 8) {
                const int bitOffset = x * bitCount;
                // Indices are packed from the high bits: at 4 bits, x = 1 has offset 4 and shift
                // 0, the low nibble of the first byte.
                const int index =
                    (row[bitOffset / 8] >> (8 - bitCount - bitOffset % 8)) & ((1 << bitCount) - 1);
                // An index past a short table reads as black.
                out[x] = index < table.size() ? table[index] : qRgb(0, 0, 0);
            } else {
                // Two, three or four bytes per pixel, read least significant first.
                const DWORD pixel =
                    ReadLittleEndian(row + static_cast<qsizetype>(x) * (bitCount / 8), bitCount / 8);
                out[x] = qRgb(red.Read(pixel), green.Read(pixel), blue.Read(pixel));
            }
        }
    }
    return image;
}

} // namespace openglpanel::vcl
