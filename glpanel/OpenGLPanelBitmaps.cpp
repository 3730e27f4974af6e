// LoadBMPTexture: a BMP file read by the class library's bitmap and turned into the bytes of an
// OpenGL texture, rows from the bottom of the picture up, red, green, blue (and an opaque alpha).
#include "glpanel/OpenGLPanel.h"

#include <GL/gl.h>

#include <exception>
#include <memory>
#include <new>

namespace {

// One row of the bitmap (0xFFRRGGBB words) into texture bytes; one loop per pixel size, so that
// each has no test inside.
template <int Components> void CopyRow(const std::uint32_t* in, int width, unsigned char* out)
{
    for (int x = 0; x < width; ++x) {
        const std::uint32_t pixel = in[x];
        out[0] = static_cast<unsigned char>(pixel >> 16);
        out[1] = static_cast<unsigned char>(pixel >> 8);
        out[2] = static_cast<unsigned char>(pixel);
        if constexpr (Components == 4) {
            out[3] = 255;
        }
        out += Components;
    }
}

} // namespace

BMPTexture* TOpenGLPanel::LoadBMPTexture(AnsiString FileName, bool Alpha)
{
    try {
        TBitmap bitmap;
        auto texture = std::make_unique<BMPTexture>();
        bitmap.LoadFromFile(FileName);
        texture->Components = Alpha ? 4 : 3;
        texture->Width = bitmap.Width();
        texture->Height = bitmap.Height();
        texture->Format = Alpha ? GL_RGBA : GL_RGB;
        texture->Type = GL_UNSIGNED_BYTE;
        const std::size_t rowBytes =
            static_cast<std::size_t>(texture->Width) * static_cast<std::size_t>(texture->Components);
        texture->Data =
            new (std::nothrow) unsigned char[rowBytes * static_cast<std::size_t>(texture->Height)];
        if (texture->Data == nullptr) {
            return nullptr;
        }
        // Row i of the texture is the bitmap's row Height - 1 - i counted from the top.
        for (int i = 0; i < texture->Height; ++i) {
            const std::uint32_t* row = bitmap.ScanLine(texture->Height - 1 - i);
            unsigned char* out = texture->Data + rowBytes * static_cast<std::size_t>(i);
            if (Alpha) {
                CopyRow<4>(row, texture->Width, out);
            } else {
                CopyRow<3>(row, texture->Width, out);
            }
        }
        return texture.release();
    } catch (const std::exception&) {
        return nullptr;
    }
}
