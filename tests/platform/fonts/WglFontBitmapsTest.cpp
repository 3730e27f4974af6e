// wglUseFontBitmapsA on a real GL context: glyph pixels and raster advances against FreeType's own
// rendering of the same face, the caller's pixel-store state, and the failures.
#include "platform/winapi/TestSeam.h"
#include "tests/platform/fonts/FontListFixture.h"
#include "tests/platform/fonts/FontTestSupport.h"

#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <ostream>
#include <vector>

using namespace openglpanel::winapi;
using namespace openglpanel::fonts;

namespace {

// A negative LOGFONT height asks for this em in pixels, the same size FT_Set_Pixel_Sizes is given
// below, so the list's bitmaps and FreeType's can be compared pixel for pixel.
constexpr int pixelEm = 20;

// FreeType's 1-bit rendering of a character, as the reference for one glyph.
struct ReferenceGlyph {
    int advance = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    std::vector<bool> ink; // rows top first

    // Sizes the face to em pixels, renders the character in 1-bit mode and copies its placement
    // and its bits out of face->glyph, which the next load overwrites.
    ReferenceGlyph(const ReferenceFace& reference, char32_t character, int em)
    {
        FT_Face face = reference.face;
        EXPECT_EQ(FT_Set_Pixel_Sizes(face, 0, em), 0);
        EXPECT_EQ(FT_Load_Char(face, character, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO), 0);
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        EXPECT_EQ(bitmap.pixel_mode, FT_PIXEL_MODE_MONO);
        // The advance is in 26.6 fixed point; 736 units, for instance, give 11.5, which rounds to
        // 12 pixels.
        advance = static_cast<int>(std::lround(face->glyph->advance.x / 64.0));
        left = face->glyph->bitmap_left;
        top = face->glyph->bitmap_top;
        width = static_cast<int>(bitmap.width);
        rows = static_cast<int>(bitmap.rows);
        // Mono rows pack eight pixels a byte, leftmost in the high bit, and are pitch bytes apart:
        // pixel 10 of a row is bit 5 of its byte 1.
        for (int r = 0; r < rows; ++r)
            for (int x = 0; x < width; ++x)
                ink.push_back((bitmap.buffer[r * bitmap.pitch + x / 8] >> (7 - x % 8)) & 1);
    }
    // Anything outside the bitmap counts as no ink, so callers may ask about any point of a box
    // larger than the glyph.
    bool InkAt(int x, int rowFromTop) const
    {
        if (x < 0 || x >= width || rowFromTop < 0 || rowFromTop >= rows)
            return false;
        return ink[static_cast<std::size_t>(rowFromTop * width + x)];
    }
};

struct CodeCase {
    // The byte handed to ListOf, while character is what FreeType is asked to render for it.
    unsigned code;      // Windows-1252
    char32_t character; // what it stands for
};

std::ostream& operator<<(std::ostream& out, const CodeCase& c)
{
    return out << "code 0x" << std::hex << c.code;
}

class WglFontBitmapsTest : public FontListFixture, public ::testing::WithParamInterface<CodeCase> {
protected:
    void SetUp() override
    {
        FontListFixture::SetUp();
        // The fixture's fatal failure leaves nothing to build lists on, so the rest of SetUp is
        // skipped.
        if (HasFatalFailure())
            return;
        SelectFont(MakeLogFont("Arial", -pixelEm));
        // A caller's odd unpack state must neither spoil the glyphs nor be lost.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
        glPixelStorei(GL_UNPACK_LSB_FIRST, GL_TRUE);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 13);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, 2);
        ASSERT_EQ(wglUseFontBitmapsA(dc, firstCode, codeCount, listBase), TRUE);
    }

    // Window pixels lit in a rectangle, rows bottom first.
    std::vector<bool> LitPixels(int x, int y, int width, int height) const
    {
        // With pack alignment 1, one GL_RED byte a pixel has rows exactly width bytes apart, so
        // pixel (x, y) is at y * width + x.
        std::vector<GLubyte> red(static_cast<std::size_t>(width * height));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, width, height, GL_RED, GL_UNSIGNED_BYTE, red.data());
        std::vector<bool> lit;
        for (GLubyte value : red)
            lit.push_back(value > 127);
        return lit;
    }
};

TEST_P(WglFontBitmapsTest, RasterPositionMovesOnByTheAdvance)
{
    ReferenceFace reference("Liberation Sans");
    const ReferenceGlyph glyph(reference, GetParam().character, pixelEm);
    UsePixelProjection();
    glRasterPos2i(10, 50);
    glCallList(ListOf(GetParam().code));
    GLfloat position[4] = {};
    glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
    // After glCallList the raster x is expected to have moved by exactly the reference advance and
    // y not at all.
    EXPECT_FLOAT_EQ(position[0], 10.0f + glyph.advance);
    EXPECT_FLOAT_EQ(position[1], 50.0f);
    // A zero advance would let the check above pass without the list moving anything.
    EXPECT_GT(glyph.advance, 0);
}

TEST_P(WglFontBitmapsTest, DrawsFreeTypesGlyphAtTheRasterPosition)
{
    ReferenceFace reference("Liberation Sans");
    const ReferenceGlyph glyph(reference, GetParam().character, pixelEm);
    UsePixelProjection();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 1, 1);
    const int originX = 60, originY = 60;
    glRasterPos2i(originX, originY);
    glCallList(ListOf(GetParam().code));
    glFinish();

    // Compare a box well around the glyph, so that a misplaced bitmap shows as well.
    const int x0 = originX - 10, y0 = originY - 20, size = 60;
    const std::vector<bool> lit = LitPixels(x0, y0, size, size);
    int mismatches = 0, inked = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // bitmap_left is the glyph's first column relative to the origin, so window column x0
            // + x is glyph column x0 + x - originX - left.
            const int glyphX = x0 + x - (originX + glyph.left);
            // bitmap_top rows sit above the baseline, so the top row lies at window y originY +
            // top - 1; with top 15 that is y 74, which is y = 34 of the box.
            const int rowFromTop = (originY + glyph.top - 1) - (y0 + y);
            const bool expected = glyph.InkAt(glyphX, rowFromTop);
            // Counting the expected ink keeps an empty reference from passing the comparison
            // unnoticed.
            inked += expected;
            mismatches += expected != lit[static_cast<std::size_t>(y * size + x)];
        }
    }
    EXPECT_EQ(mismatches, 0);
    if (GetParam().character == U' ')
        EXPECT_EQ(inked, 0);
    else
        EXPECT_GT(inked, 10);
}

// 0x80 and 0x9C stand for characters whose Unicode code points differ from the byte, so these
// cases check the Windows-1252 mapping.
INSTANTIATE_TEST_SUITE_P(Codes, WglFontBitmapsTest,
                         ::testing::Values(CodeCase{'W', U'W'}, CodeCase{'i', U'i'}, CodeCase{'g', U'g'},
                                           CodeCase{'Q', U'Q'}, CodeCase{' ', U' '}, CodeCase{0x80, U'€'},
                                           CodeCase{0x9C, U'œ'}, CodeCase{0xE9, U'é'}));

class WglFontBitmapsStateTest : public FontListFixture {};

TEST_F(WglFontBitmapsStateTest, CallersPixelStoreStateIsKept)
{
    SelectFont(MakeLogFont("Arial", -pixelEm));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_TRUE);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 3);
    ASSERT_EQ(wglUseFontBitmapsA(dc, firstCode, codeCount, listBase), TRUE);
    GLint alignment = 0, lsbFirst = 0, skipPixels = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glGetIntegerv(GL_UNPACK_LSB_FIRST, &lsbFirst);
    glGetIntegerv(GL_UNPACK_SKIP_PIXELS, &skipPixels);
    EXPECT_EQ(alignment, 2);
    EXPECT_EQ(lsbFirst, GL_TRUE);
    EXPECT_EQ(skipPixels, 3);
    // Building the lists must also leave no GL error pending.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(WglFontBitmapsStateTest, NoSelectedFontMeansTheDefaultSansFace)
{
    // A fresh device context holds the system font, which is not a logical font of ours.
    const auto sans = MatchFontFace(MakeLogFont("", 0));
    ASSERT_TRUE(sans.has_value());
    ReferenceFace reference(sans->family.c_str());
    const ReferenceGlyph glyph(reference, U'W', 12);
    ASSERT_EQ(wglUseFontBitmapsA(dc, firstCode, codeCount, listBase), TRUE);
    UsePixelProjection();
    glRasterPos2i(0, 0);
    glCallList(ListOf('W'));
    GLfloat position[4] = {};
    glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
    EXPECT_FLOAT_EQ(position[0], static_cast<float>(glyph.advance));
}

TEST_F(WglFontBitmapsStateTest, PositiveHeightRendersAtTheMatchingEm)
{
    SelectFont(MakeLogFont("Arial", 23)); // a cell of 23 pixels
    ASSERT_EQ(wglUseFontBitmapsA(dc, firstCode, codeCount, listBase), TRUE);
    ReferenceFace reference("Liberation Sans");
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(reference.face, FT_SFNT_OS2));
    ASSERT_NE(os2, nullptr);
    // A positive height is the cell, ascent plus descent, so the em is 23 times units per em over
    // usWinAscent + usWinDescent; with 2048 units and a cell of 2500 units that gives 18.84,
    // rounded to 19.
    const int em = static_cast<int>(
        std::lround(23.0 * reference.face->units_per_EM / (double(os2->usWinAscent) + os2->usWinDescent)));
    const ReferenceGlyph glyph(reference, U'W', em);
    UsePixelProjection();
    glRasterPos2i(0, 0);
    glCallList(ListOf('W'));
    GLfloat position[4] = {};
    glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
    EXPECT_FLOAT_EQ(position[0], static_cast<float>(glyph.advance));
}

// Each case must return FALSE and leave exactly the listed error in GetLastError.
TEST_F(WglFontBitmapsStateTest, FailsAsWindowsReports)
{
    SelectFont(MakeLogFont("Arial", -pixelEm));
    struct Case {
        const char* what;
        std::function<BOOL()> call;
        DWORD error;
    };
    const std::vector<Case> cases = {
        {"not a device context",
         [&] { return wglUseFontBitmapsA(reinterpret_cast<HDC>(&listBase), 32, 4, listBase); },
         ERROR_INVALID_HANDLE},
        {"null device context", [&] { return wglUseFontBitmapsA(nullptr, 32, 4, listBase); },
         ERROR_INVALID_HANDLE},
        {"list 0", [&] { return wglUseFontBitmapsA(dc, 32, 4, 0); }, ERROR_INVALID_PARAMETER},
        {"while compiling a list",
         [&] {
             // Lists cannot be built while another is being compiled; listBase + 1 keeps the
             // target apart from the list that is open.
             glNewList(listBase, GL_COMPILE);
             const BOOL result = wglUseFontBitmapsA(dc, 32, 4, listBase + 1);
             glEndList();
             return result;
         },
         ERROR_INVALID_PARAMETER},
        {"no current context",
         [&] {
             // The context is made current again before returning, so the cases after this one
             // still have one.
             ReleaseCurrent();
             const BOOL result = wglUseFontBitmapsA(dc, 32, 4, listBase);
             MakeCurrent();
             return result;
         },
         ERROR_INVALID_HANDLE},
        {"planned failure",
         [&] {
             // The seam is asked to make the named call fail with this error, whatever its
             // arguments.
             test_seam::FailCall("wglUseFontBitmapsA", ERROR_NOT_ENOUGH_MEMORY);
             return wglUseFontBitmapsA(dc, 32, 4, listBase);
         },
         ERROR_NOT_ENOUGH_MEMORY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing the error first keeps a value left from an earlier call from matching by
        // chance.
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(c.call(), FALSE);
        EXPECT_EQ(GetLastError(), c.error);
    }
    // Planned failures are dropped so they cannot reach later tests.
    test_seam::ClearFailures();
}

} // namespace
