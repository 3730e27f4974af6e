// The scene's texture reader on arbitrary file bytes: it must refuse what is not a texture file
// and, for what it accepts, give exactly one RGBA texel per pixel of the file.
#include "scene/TextureTexels.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// Each texel is its pixel's blue, green, red bytes turned around, with the alpha asked for. Left out
// of the coverage instrumentation: its comparisons guide nothing and would slow every run.
__attribute__((no_sanitize("coverage"))) bool
TexelsMatchPixels(const std::uint8_t* pixels, const std::vector<unsigned char>& texels, unsigned char alpha)
{
    for (std::size_t i = 0; 4 * i < texels.size(); ++i) {
        const std::uint8_t* pixel = pixels + 3 * i;
        const unsigned char* texel = texels.data() + 4 * i;
        if (texel[0] != pixel[2] || texel[1] != pixel[1] || texel[2] != pixel[0] || texel[3] != alpha) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr unsigned char kAlpha = 0xA5;
    const auto texels = ReadTextureTexels(std::span<const unsigned char>(data, size), kAlpha);
    if (!texels) {
        return 0;
    }
    using namespace texture_file;
    constexpr std::size_t kPixelCount = std::size_t{kSide} * kSide;
    if (size < kFileSize || texels->size() != 4 * kPixelCount) {
        std::abort();
    }
    if (!TexelsMatchPixels(data + kPixelOffset, *texels, kAlpha)) {
        std::abort();
    }
    return 0;
}
