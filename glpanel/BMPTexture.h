// The pixel record LoadBMPTexture returns: RGB or RGBA bytes for a texture upload, rows from the
// bottom of the picture up, owned by the record and freed with it.
#pragma once

#include <cstdint>

struct BMPTexture {
    std::int32_t Reserved;   // not used by the panel
    std::int32_t Components; // bytes per pixel: 3, or 4 with alpha
    std::int32_t Width;
    std::int32_t Height;
    std::uint32_t Format;          // GL_RGB or GL_RGBA
    std::uint32_t Type;            // GL_UNSIGNED_BYTE
    unsigned char* Data = nullptr; // Width × Height × Components bytes
    ~BMPTexture() { delete[] Data; }
};
