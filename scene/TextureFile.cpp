// The scene's texture reader: one BMP file of the working directory into one texture name, with
// its full mipmap chain.
#include "platform/winapi/WinApi.h"
#include "scene/Scene.h"
#include "scene/TextureTexels.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdio>

namespace {

// Only the header and the pixels are needed; whatever follows them is never read.
std::optional<std::vector<unsigned char>> ReadTextureFile(const char* fileName, unsigned char alpha)
{
    std::FILE* file = std::fopen(fileName, "rb");
    if (file == nullptr) {
        return std::nullopt;
    }
    std::vector<unsigned char> bytes(texture_file::kFileSize);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    return ReadTextureTexels(bytes, alpha);
}

} // namespace

// A file that is missing or not a 256 × 256 texture file gets the same box, and its texture name
// stays without an image; the other files are still loaded.
void LoadTextureFile(const char* fileName, int textureName, unsigned char alpha)
{
    const std::optional<std::vector<unsigned char>> texels = ReadTextureFile(fileName, alpha);
    if (!texels) {
        MessageBoxA(nullptr, "Image file: *.bmp not found", "Kolvimar", MB_OK | MB_ICONERROR);
        return;
    }
    constexpr int side = texture_file::kSide; // the size of every file the reader accepts
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(textureName));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    // Context-wide: every textured surface shows its texels unlit and uncoloured.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glTexImage2D(GL_TEXTURE_2D, 0, 4, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels->data());
    gluBuild2DMipmaps(GL_TEXTURE_2D, 4, side, side, GL_RGBA, GL_UNSIGNED_BYTE, texels->data());
}
