// The texture files' reader, apart from OpenGL: turns the bytes of a texture file into RGBA
// texels, or refuses a file that is not of the one form the scene's textures have.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace texture_file {

// Every texture is a 256 × 256, 24-bit, uncompressed, bottom-up BMP file with the 14-byte file
// header and the 40-byte information header, so its pixels start at byte 54 and its rows have no
// padding.
inline constexpr int kSide = 256;
inline constexpr std::size_t kPixelOffset = 54;
inline constexpr std::size_t kFileSize = kPixelOffset + std::size_t{kSide} * kSide * 3;

} // namespace texture_file

// The texels of a texture file, red, green, blue and the given alpha for each pixel in file order
// (the bottom row of the picture first), or nothing when the bytes are not such a file. Bytes past
// the pixels are ignored.
std::optional<std::vector<unsigned char>> ReadTextureTexels(std::span<const unsigned char> file,
                                                            unsigned char alpha);
