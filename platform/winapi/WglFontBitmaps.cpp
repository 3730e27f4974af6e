// wglUseFontBitmapsA: glyphs rendered 1-bit by FreeType at the font's pixel size, one glBitmap per
// display list, placed at the glyph origin and moving the raster position on by the advance.
#include "platform/winapi/FontCalls.h"
#include "platform/winapi/LastError.h"
#include "platform/winapi/WglFontLists.h"

#include "platform/winapi/CallEntry.h"

#include <GL/gl.h>

#include <cmath>
#include <vector>

using namespace openglpanel::winapi;
using namespace openglpanel::fonts;

namespace {

// glBitmap wants rows bottom first, most significant bit leftmost, packed to the unpack
// alignment (set to 1 while the lists are compiled). FreeType gives rows top first.
std::vector<GLubyte> BottomUpRows(const FT_Bitmap& bitmap)
{
    const unsigned width = bitmap.width, rows = bitmap.rows, rowBytes = (width + 7) / 8;
    std::vector<GLubyte> packed(static_cast<std::size_t>(rowBytes) * rows, 0);
    const std::ptrdiff_t pitch = bitmap.pitch;
    // A negative pitch means the buffer starts with the bottom row.
    const unsigned char* top =
        pitch >= 0 ? bitmap.buffer : bitmap.buffer - pitch * (static_cast<std::ptrdiff_t>(rows) - 1);
    for (unsigned r = 0; r < rows; ++r) {
        const unsigned char* source = top + static_cast<std::ptrdiff_t>(r) * pitch;
        GLubyte* target = &packed[static_cast<std::size_t>(rows - 1 - r) * rowBytes];
        for (unsigned x = 0; x < width; ++x) {
            const bool ink = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? (source[x / 8] >> (7 - x % 8)) & 1
                                                                     : source[x] >= 128;
            if (ink)
                target[x / 8] |= static_cast<GLubyte>(0x80u >> (x % 8));
        }
    }
    return packed;
}

// Compiles one glyph's list; false when FreeType cannot render it (the list is then left empty).
bool CompileBitmapGlyph(const FontFace& font, unsigned code, GLuint list)
{
    FT_Face face = font.Face();
    const bool rendered =
        FT_Load_Glyph(face, font.GlyphIndex(code), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0;
    glNewList(list, GL_COMPILE);
    if (rendered) {
        const FT_GlyphSlot glyph = face->glyph;
        const auto advance = static_cast<GLfloat>(std::lround(glyph->advance.x / 64.0));
        const FT_Bitmap& bitmap = glyph->bitmap;
        if (bitmap.width == 0 || bitmap.rows == 0 || bitmap.buffer == nullptr) {
            glBitmap(0, 0, 0, 0, advance, 0, nullptr); // a blank glyph only moves the raster position
        } else {
            const std::vector<GLubyte> rows = BottomUpRows(bitmap);
            glBitmap(static_cast<GLsizei>(bitmap.width), static_cast<GLsizei>(bitmap.rows),
                     static_cast<GLfloat>(-glyph->bitmap_left),
                     static_cast<GLfloat>(static_cast<int>(bitmap.rows) - glyph->bitmap_top), advance, 0,
                     rows.data());
        }
    }
    glEndList();
    return rendered;
}

} // namespace

BOOL wglUseFontBitmapsA(HDC dc, DWORD first, DWORD count, DWORD listBase)
{
    const CallEntry call("wglUseFontBitmapsA");
    if (call.Refused() || !CanBuildGlyphLists(dc, listBase))
        return FALSE;
    const auto face = OpenSelectedFace(dc);
    if (!face)
        return FALSE;

    // The bitmaps are unpacked when compiled, under the pixel-store state of that moment.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
    bool allRendered = true;
    for (DWORD i = 0; i < count; ++i)
        allRendered &= CompileBitmapGlyph(*face, first + i, listBase + i);
    glPopClientAttrib();

    if (!allRendered) {
        SetLastError(ERROR_GEN_FAILURE);
        return FALSE;
    }
    return TRUE;
}
