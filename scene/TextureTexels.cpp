#include "scene/TextureTexels.h"

#include <cstdint>

namespace {

std::uint32_t LittleEndian32(std::span<const unsigned char> bytes, std::size_t offset)
{
    return std::uint32_t{bytes[offset]} | std::uint32_t{bytes[offset + 1]} << 8 |
           std::uint32_t{bytes[offset + 2]} << 16 | std::uint32_t{bytes[offset + 3]} << 24;
}

std::uint16_t LittleEndian16(std::span<const unsigned char> bytes, std::size_t offset)
{
    return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

// The header fields that decide where the pixels are and how they are laid out. Width and height
// are signed in the file; read unsigned, a negative value can't pass as 256.
bool HasTextureForm(std::span<const unsigned char> file)
{
    using namespace texture_file;
    constexpr std::uint32_t kInformationHeaderSize = 40;
    constexpr std::uint16_t kBitsPerPixel = 24;
    constexpr std::uint32_t kUncompressed = 0;
    return file.size() >= kFileSize && file[0] == 'B' && file[1] == 'M' &&
           LittleEndian32(file, 10) == kPixelOffset && LittleEndian32(file, 14) == kInformationHeaderSize &&
           LittleEndian32(file, 18) == kSide && LittleEndian32(file, 22) == kSide &&
           LittleEndian16(file, 28) == kBitsPerPixel && LittleEndian32(file, 30) == kUncompressed;
}

} // namespace

// The scene's files are read as they lie: pixels from byte 54, no row padding, rows kept in file
// order, and the mipmaps are built from 256 × 256 texels. A file that is not exactly of that form
// would be misread, or read past its end or past the texel buffer, so it is refused instead.
std::optional<std::vector<unsigned char>> ReadTextureTexels(std::span<const unsigned char> file,
                                                            unsigned char alpha)
{
    using namespace texture_file;
    if (!HasTextureForm(file)) {
        return std::nullopt;
    }
    constexpr std::size_t kPixelCount = std::size_t{kSide} * kSide;
    std::vector<unsigned char> texels(kPixelCount * 4, 0);
    const unsigned char* pixel = file.data() + kPixelOffset;
    for (std::size_t i = 0; i < kPixelCount; ++i, pixel += 3) {
        texels[4 * i] = pixel[2]; // the file holds blue, green, red
        texels[4 * i + 1] = pixel[1];
        texels[4 * i + 2] = pixel[0];
        texels[4 * i + 3] = alpha;
    }
    return texels;
}
