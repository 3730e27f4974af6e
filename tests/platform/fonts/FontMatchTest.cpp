// Face lookup and sizing: what fontconfig gives for a LOGFONTA, and the pixel em GDI would use.
#include "platform/fonts/FontMatch.h"
#include "platform/fonts/FontFace.h"
#include "tests/platform/fonts/FontTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>

#include FT_TRUETYPE_TABLES_H

#include <cmath>

using namespace openglpanel::fonts;

namespace {

// The name, weight and italic flag go into the LOGFONTA request; family and style are what the
// match must give back.
struct FaceCase {
    const char* name;
    LONG weight;
    bool italic;
    const char* family;
    const char* style;
};

// Names the request in gtest's parameter output.
std::ostream& operator<<(std::ostream& out, const FaceCase& c)
{
    return out << '"' << c.name << "\" weight " << c.weight << (c.italic ? " italic" : "");
}

class FontMatchTest : public ::testing::TestWithParam<FaceCase> {};

// Each request uses a 12-pixel em and must match both the family and the style name exactly.
TEST_P(FontMatchTest, FindsTheFaceGdiWouldUse)
{
    const FaceCase& c = GetParam();
    const auto face = MatchFontFace(MakeLogFont(c.name, -12, c.weight, c.italic));
    ASSERT_TRUE(face.has_value());
    EXPECT_EQ(face->family, c.family);
    EXPECT_EQ(face->style, c.style);
}

// The 599 and 600 cases pin the weight at which Bold is chosen instead of Regular.
INSTANTIATE_TEST_SUITE_P(
    Faces, FontMatchTest,
    ::testing::Values(FaceCase{"Arial", FW_NORMAL, false, "Liberation Sans", "Regular"},
                      FaceCase{"Arial", FW_BOLD, false, "Liberation Sans", "Bold"},
                      FaceCase{"Arial", 600, false, "Liberation Sans", "Bold"},
                      FaceCase{"Arial", 599, false, "Liberation Sans", "Regular"},
                      FaceCase{"Arial", FW_NORMAL, true, "Liberation Sans", "Italic"},
                      FaceCase{"Arial", FW_BOLD, true, "Liberation Sans", "Bold Italic"},
                      FaceCase{"Times New Roman", FW_NORMAL, false, "Liberation Serif", "Regular"},
                      FaceCase{"Courier New", FW_BOLD, false, "Liberation Mono", "Bold"},
                      // The Windows interface faces, which fontconfig alone gives as DejaVu Sans.
                      FaceCase{"MS Sans Serif", FW_NORMAL, false, "Liberation Sans", "Regular"},
                      FaceCase{"Microsoft Sans Serif", FW_NORMAL, false, "Liberation Sans", "Regular"},
                      FaceCase{"MS Shell Dlg", FW_NORMAL, false, "Liberation Sans", "Regular"},
                      FaceCase{"MS Shell Dlg 2", FW_BOLD, false, "Liberation Sans", "Bold"},
                      FaceCase{"Tahoma", FW_NORMAL, false, "Liberation Sans", "Regular"},
                      FaceCase{"Segoe UI", FW_NORMAL, true, "Liberation Sans", "Italic"}));

// The face fontconfig itself gives for its generic sans family.
FontFaceFile DefaultSans()
{
    // EXPECT is used rather than ASSERT because ASSERT cannot return from a function with a value.
    // On failure, value_or gives an empty FontFaceFile, whose empty path the caller then asserts
    // against.
    const auto face = MatchFontFace(MakeLogFont("sans-serif", -12));
    EXPECT_TRUE(face.has_value());
    return face.value_or(FontFaceFile{});
}

// Covers a name no font has, an empty name, and a name holding a byte above 127. Each must resolve
// to the very file the generic sans request gives.
TEST(FontMatch, UnknownAndEmptyNamesFallBackToTheDefaultSansFace)
{
    const FontFaceFile sans = DefaultSans();
    ASSERT_FALSE(sans.path.empty());
    for (const char* name : {"No Such Face Anywhere", "", "Caf\xe9 Inconnu"}) {
        SCOPED_TRACE(name);
        const auto face = MatchFontFace(MakeLogFont(name, -12));
        ASSERT_TRUE(face.has_value());
        EXPECT_EQ(face->path, sans.path);
    }
}

// A negative height is the em in pixels, so −20 must give PixelEm 20 and a FreeType y_ppem of 20.
TEST(FontMatch, OpensTheMatchedFaceAtThePixelEm)
{
    for (LONG height : {-9, -20, -48}) {
        SCOPED_TRACE(height);
        const auto font = FontFace::Open(MakeLogFont("Arial", height));
        ASSERT_NE(font, nullptr);
        EXPECT_STREQ(font->Face()->family_name, "Liberation Sans");
        EXPECT_EQ(font->PixelEm(), -height);
        EXPECT_EQ(font->Face()->size->metrics.y_ppem, -height);
    }
}

// Height 0 asks for no particular size and must give defaultPixelEm.
TEST(FontMatch, ZeroHeightGivesTheDefaultSize)
{
    const auto font = FontFace::Open(MakeLogFont("Arial", 0));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->PixelEm(), defaultPixelEm);
}

// A positive height is the cell (Windows ascent + descent): the em chosen must give the cell
// nearest to the height asked for.
TEST(FontMatch, PositiveHeightIsTheCellHeight)
{
    // cellPerEm is the Windows ascent plus descent from the OS/2 table, over units per em. Being
    // within cellPerEm/2 of the height means no other whole em comes closer, since each step in em
    // moves the cell by cellPerEm. For example, with cellPerEm 1.15 and height 23, an em of 20
    // gives exactly 23.
    for (const char* name : {"Arial", "Times New Roman"}) {
        const auto font = FontFace::Open(MakeLogFont(name, 10));
        ASSERT_NE(font, nullptr);
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(font->Face(), FT_SFNT_OS2));
        ASSERT_NE(os2, nullptr);
        const double cellPerEm = (double(os2->usWinAscent) + os2->usWinDescent) / font->Face()->units_per_EM;
        ASSERT_GT(cellPerEm, 1.0);
        for (LONG height : {9, 13, 23, 40}) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(height));
            const int em = PixelEmForHeight(height, font->Face());
            EXPECT_LE(std::fabs(em * cellPerEm - height), cellPerEm / 2);
            EXPECT_LT(em, height); // the cell is taller than the em
        }
    }
}

} // namespace
