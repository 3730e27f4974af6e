// TBitmap's device-independent form: the BITMAPINFOHEADER, colour table or masks and bottom-up
// rows that SaveToFile writes after its BITMAPFILEHEADER and that GetDIB hands to the printer.
// 32 bits are BI_RGB with the fourth byte 0, 16 bits BI_BITFIELDS 5-6-5, 15 bits BI_RGB 5-5-5,
// and 8, 4 and 1 bits index a colour table of their own.
#include "platform/vcl/graphics/Bitmap.h"

#include "platform/vcl/classes/Exceptions.h"
#include "platform/vcl/graphics/BitmapPixels.h"
#include "platform/winapi/Dib.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

using namespace openglpanel::vcl;

namespace {

struct DibLayout {
    int bitCount = 0; // bits of a pixel in the rows
    DWORD compression = BI_RGB;
    unsigned tableBytes = 0;  // colour table or masks after the header
    std::uint64_t stride = 0; // bytes of a row, a multiple of 4
    std::uint64_t imageBytes = 0;
};

DibLayout LayoutOf(const TBitmap& bitmap)
{
    DibLayout layout;
    const int bits = bitmap.BitsPerPixel();
    layout.bitCount = bits == 15 ? 16 : bits;
    if (bits == 16) {
        layout.compression = BI_BITFIELDS;
        layout.tableBytes = 3 * sizeof(DWORD);
    } else if (bits <= 8) {
        layout.tableBytes = (1u << bits) * sizeof(RGBQUAD);
    }
    layout.stride = (static_cast<std::uint64_t>(bitmap.Width()) * layout.bitCount + 31) / 32 * 4;
    layout.imageBytes = layout.stride * static_cast<std::uint64_t>(bitmap.Height());
    return layout;
}

// The colour of entry i of the table of a paletted depth: 3-3-2 levels for 8 bits, the sixteen
// standard colours for 4, black and white for 1.
RGBQUAD TableColour(int bits, unsigned i)
{
    if (bits == 8) {
        return RGBQUAD{static_cast<BYTE>((i & 3u) * 255 / 3), static_cast<BYTE>(((i >> 2) & 7u) * 255 / 7),
                       static_cast<BYTE>(((i >> 5) & 7u) * 255 / 7), 0};
    }
    if (bits == 4) {
        static constexpr std::array<std::uint32_t, 16> standard = {
            0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080,
            0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
        const std::uint32_t rgb = standard[i];
        return RGBQUAD{static_cast<BYTE>(rgb), static_cast<BYTE>(rgb >> 8), static_cast<BYTE>(rgb >> 16), 0};
    }
    const BYTE level = i == 0 ? 0 : 255;
    return RGBQUAD{level, level, level, 0};
}

unsigned Nearest(int bits, std::uint32_t pixel)
{
    const int r = static_cast<int>((pixel >> 16) & 0xFF);
    const int g = static_cast<int>((pixel >> 8) & 0xFF);
    const int b = static_cast<int>(pixel & 0xFF);
    if (bits == 8) {
        return static_cast<unsigned>(((r * 7 + 127) / 255) << 5 | ((g * 7 + 127) / 255) << 2 |
                                     (b * 3 + 127) / 255);
    }
    unsigned best = 0;
    int bestDistance = 1 << 30;
    for (unsigned i = 0; i < (1u << bits); ++i) {
        const RGBQUAD c = TableColour(bits, i);
        const int dr = r - c.rgbRed;
        const int dg = g - c.rgbGreen;
        const int db = b - c.rgbBlue;
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

void WriteHeader(const TBitmap& bitmap, const DibLayout& layout, BYTE* info)
{
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = bitmap.Width();
    header.biHeight = bitmap.Height();
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(layout.bitCount);
    header.biCompression = layout.compression;
    header.biSizeImage = static_cast<DWORD>(layout.imageBytes);
    header.biXPelsPerMeter = 3780; // 96 pixels per inch
    header.biYPelsPerMeter = 3780;
    std::memcpy(info, &header, sizeof(header));
    BYTE* table = info + sizeof(header);
    if (layout.compression == BI_BITFIELDS) {
        const std::array<DWORD, 3> masks = {0xF800, 0x07E0, 0x001F};
        std::memcpy(table, masks.data(), sizeof(masks));
    } else if (layout.bitCount <= 8) {
        for (unsigned i = 0; i < (1u << layout.bitCount); ++i) {
            const RGBQUAD colour = TableColour(layout.bitCount, i);
            std::memcpy(table + i * sizeof(RGBQUAD), &colour, sizeof(colour));
        }
    }
}

// 0xFFRRGGBB words as blue, green, red and a 0 byte, in blocks of eight pixels that the compiler
// turns into vector instructions (a plain loop is left scalar at -O2, twice as slow).
void WriteRow32(const std::uint32_t* __restrict in, int width, BYTE* __restrict out)
{
    const auto write = [in, out](int x) {
        const std::uint32_t p = in[x] & 0x00FFFFFFu; // fourth byte 0
        std::memcpy(out + 4 * static_cast<std::ptrdiff_t>(x), &p, 4);
    };
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        for (int i = 0; i < 8; ++i) {
            write(x + i);
        }
    }
    for (; x < width; ++x) {
        write(x);
    }
}

// Writes the pixel bytes of a row; at 8 bits and less the indices are or-ed into zeroed bytes.
void WriteRow(int bits, const std::uint32_t* in, int width, BYTE* out)
{
    switch (bits) {
    case 32:
        WriteRow32(in, width, out);
        return;
    case 24:
        for (int x = 0; x < width; ++x) {
            out[0] = static_cast<BYTE>(in[x]);
            out[1] = static_cast<BYTE>(in[x] >> 8);
            out[2] = static_cast<BYTE>(in[x] >> 16);
            out += 3;
        }
        return;
    case 16:
    case 15:
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = in[x];
            const auto value =
                bits == 16 ? static_cast<WORD>(((p >> 8) & 0xF800) | ((p >> 5) & 0x07E0) | ((p >> 3) & 0x1F))
                           : static_cast<WORD>(((p >> 9) & 0x7C00) | ((p >> 6) & 0x03E0) | ((p >> 3) & 0x1F));
            out[0] = static_cast<BYTE>(value);
            out[1] = static_cast<BYTE>(value >> 8);
            out += 2;
        }
        return;
    default: // 8, 4, 1: indices packed from the high bits of each byte
        for (int x = 0; x < width; ++x) {
            const unsigned index = Nearest(bits, in[x]);
            const int bit = x * bits;
            out[bit / 8] = static_cast<BYTE>(out[bit / 8] | (index << (8 - bits - bit % 8)));
        }
        return;
    }
}

// The rows from the bottom of the picture up into layout.imageBytes bytes, every one of them
// written: the pixels and the zeros that pad each row to its stride.
// The rows of the DIB from `first` (counted from the bottom, as a DIB keeps them) for `count` rows.
void WriteRows(const TBitmap& bitmap, const DibLayout& layout, int first, int count, BYTE* bits)
{
    const int depth = bitmap.BitsPerPixel();
    const std::uint64_t pixelBytes = (static_cast<std::uint64_t>(bitmap.Width()) * layout.bitCount + 7) / 8;
    const std::uint64_t zeroedFrom = layout.bitCount <= 8 ? 0 : pixelBytes;
    for (int i = 0; i < count; ++i) {
        BYTE* out = bits + static_cast<std::uint64_t>(i) * layout.stride;
        std::memset(out + zeroedFrom, 0, layout.stride - zeroedFrom);
        WriteRow(depth, bitmap.ScanLine(bitmap.Height() - 1 - (first + i)), bitmap.Width(), out);
    }
}

void WriteRows(const TBitmap& bitmap, const DibLayout& layout, BYTE* bits)
{
    WriteRows(bitmap, layout, 0, bitmap.Height(), bits);
}

} // namespace

void TBitmap::SaveToFile(const AnsiString& fileName) const
{
    const DibLayout layout = LayoutOf(*this);
    const std::uint64_t offset = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + layout.tableBytes;
    if (offset + layout.imageBytes > 0xFFFFFFFFu) {
        throw EOutOfResources("Not enough storage is available to process this command");
    }
    const std::size_t size = offset + layout.imageBytes;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(fileName.c_str(), "wb"), &std::fclose);
    if (!file) {
        throw EFCreateError(AnsiString("Cannot create file \"") + fileName + "\". " +
                            AnsiString(std::strerror(errno)));
    }
    // The file goes out in blocks of about 1 MB, each written whole, through one buffer that the
    // thread keeps between saves: a buffer as big as the file would be fresh memory at every save
    // (the allocator maps blocks of more than 128 kB straight from the system, and hands them
    // back), with a fault at each of its pages, and smaller blocks cost more writes.
    std::setvbuf(file.get(), nullptr, _IONBF, 0);
    constexpr std::uint64_t kBlockBytes = std::uint64_t{1} << 20;
    const std::uint64_t rowsThatFit = layout.stride == 0 ? 1 : kBlockBytes / layout.stride;
    const int rowsPerBlock = static_cast<int>(
        std::clamp<std::uint64_t>(rowsThatFit, 1, static_cast<std::uint64_t>(std::max(1, Height()))));
    thread_local std::vector<BYTE> kept;
    kept.resize(std::max<std::uint64_t>({kept.size(), offset, rowsPerBlock * layout.stride}));
    BYTE* const block = kept.data();
    BITMAPFILEHEADER fileHeader{};
    fileHeader.bfType = 0x4D42; // "BM"
    fileHeader.bfSize = static_cast<DWORD>(size);
    fileHeader.bfOffBits = static_cast<DWORD>(offset);
    std::memcpy(block, &fileHeader, sizeof(fileHeader));
    WriteHeader(*this, layout, block + sizeof(fileHeader));
    bool written = std::fwrite(block, 1, offset, file.get()) == offset;
    for (int first = 0; written && first < Height(); first += rowsPerBlock) {
        const int count = std::min(rowsPerBlock, Height() - first);
        WriteRows(*this, layout, first, count, block);
        const std::size_t bytes = static_cast<std::size_t>(count) * layout.stride;
        written = std::fwrite(block, 1, bytes, file.get()) == bytes;
    }
    if (std::fclose(file.release()) != 0 || !written) {
        throw EWriteError("Stream write error");
    }
}

void GetDIBSizes(HBITMAP bitmap, unsigned int& infoHeaderSize, unsigned int& imageSize)
{
    const TBitmap* owner = BitmapOfHandle(bitmap);
    if (owner == nullptr) {
        infoHeaderSize = 0;
        imageSize = 0;
        return;
    }
    const DibLayout layout = LayoutOf(*owner);
    infoHeaderSize = static_cast<unsigned int>(sizeof(BITMAPINFOHEADER) + layout.tableBytes);
    imageSize = static_cast<unsigned int>(layout.imageBytes);
}

bool GetDIB(HBITMAP bitmap, HPALETTE /*palette*/, void* bitmapInfo, void* bits)
{
    const TBitmap* owner = BitmapOfHandle(bitmap);
    if (owner == nullptr || bitmapInfo == nullptr || bits == nullptr) {
        return false;
    }
    const DibLayout layout = LayoutOf(*owner);
    WriteHeader(*owner, layout, static_cast<BYTE*>(bitmapInfo));
    WriteRows(*owner, layout, static_cast<BYTE*>(bits));
    return true;
}
