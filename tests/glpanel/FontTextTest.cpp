// Drawing and measuring text with the panel's fonts: one glCallLists over the bytes of a text,
// nothing at all when a byte is outside the font, the caller's list base and winding kept.
#include "FontPanelFixture.h"

#include <cstring>
#include <string>

namespace {

// The 3D glyphs of a text, drawn one by one with the default font, as primitives and advance.
struct GlyphByGlyph {
    // Sum of the primitives each glyph gives when drawn alone.
    int primitives = 0;
    // Sum of the glyphs' horizontal advances, gmfCellIncX, in em units.
    GLfloat advance = 0;
};

// Adds a way to draw a text one glyph at a time, so that whole-text drawing can be checked against
// the sum.
class FontTextTest : public FontPanelTest {
protected:
    // Each glyph starts from a fresh projection and an identity model-view, so no advance carries
    // over to the next one. The advance is read from Metrics at code minus 32, which holds only
    // while the default font starts at 32.
    GlyphByGlyph DrawnOneByOne(const char* text)
    {
        GlyphByGlyph sum;
        for (const char* c = text; *c != '\0'; ++c) {
            UseTextProjection();
            const char one[2] = {*c, '\0'};
            sum.primitives += PrimitivesDrawn([&] { panel->Draw3DText(one); });
            // The cast to unsigned char keeps bytes above 127 from becoming negative indexes.
            sum.advance += DefaultFont3D()->Metrics[static_cast<unsigned char>(*c) - 32].gmfCellIncX;
        }
        return sum;
    }
};

TEST_F(FontTextTest, ThreeCapitalsDrawThreeGlyphs)
{
    const GlyphByGlyph expected = DrawnOneByOne("BAT");
    // More than three primitives for three capitals shows that the glyphs really produced
    // geometry.
    ASSERT_GT(expected.primitives, 3);
    UseTextProjection();
    // One call for the whole text must give exactly the sum of the single glyphs, so nothing is
    // added or dropped between them.
    EXPECT_EQ(PrimitivesDrawn([&] { panel->Draw3DText("BAT"); }), expected.primitives);
    // Each glyph list moved the model-view on by its advance.
    EXPECT_FLOAT_EQ(ModelViewX(), expected.advance);
}

TEST_F(FontTextTest, ACodeOutsideTheFontDrawsNothingAtAll)
{
    // 0xC9 and 0x80 lie above 127 and tab lies below 32. In the last text, '~' and 0x7F are in
    // range, so any drawing at all would show that the text is not rejected as a whole.
    for (const char* text : {"BA\xC9", "\xC9T", "A\tB", "~\x7F\x80"}) {
        SCOPED_TRACE(text);
        UseTextProjection();
        EXPECT_EQ(PrimitivesDrawn([&] { panel->Draw3DText(text); }), 0);
        // ModelViewX is the x translation of the model-view, so zero means no glyph list advanced
        // it.
        EXPECT_EQ(ModelViewX(), 0.0f);

        glLoadIdentity();
        glRasterPos2f(0, 0);
        const GLfloat start = RasterX();
        panel->Draw2DText(text);
        // The bitmap path is checked through the raster position, which each drawn bitmap glyph
        // would move on.
        EXPECT_EQ(RasterX(), start);
    }
    // The last code of the default range, 127, is in.
    UseTextProjection();
    panel->Draw3DText("\x7F");
    // 127 is 32 + 96 - 1, the last code of the default range, so it must be drawn and must
    // advance.
    EXPECT_GT(ModelViewX(), 0.0f);
}

TEST_F(FontTextTest, BitmapTextMovesTheRasterPositionOnGlyphByGlyph)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One projection unit per pixel of the 160 by 120 viewport, so raster x differences are
    // advances in pixels.
    glOrtho(0, 160, 0, 120, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    GLfloat oneByOne = 0;
    for (const char* c : {"B", "A", "T"}) {
        glRasterPos2i(5, 50);
        panel->Draw2DText(c);
        // Each glyph drawn alone from x 5 adds its own advance to the sum.
        oneByOne += RasterX() - 5;
    }
    glRasterPos2i(5, 50);
    panel->Draw2DText("BAT");
    EXPECT_GT(oneByOne, 10.0f); // "Arial" at -9: a few pixels a glyph
    // The whole text must move the raster position by exactly the sum of the single glyphs.
    EXPECT_FLOAT_EQ(RasterX() - 5, oneByOne);

    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 1, 1);
    glRasterPos2i(5, 50);
    panel->Draw2DText("BAT");
    std::vector<GLubyte> red(160 * 30);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // No swap happens, so the drawn text is still in the back buffer.
    glReadBuffer(GL_BACK);
    // Twenty rows from 45 cover the band around the baseline at y 50, at one byte per pixel since
    // the pack alignment is 1.
    glReadPixels(0, 45, 160, 20, GL_RED, GL_UNSIGNED_BYTE, red.data());
    int lit = 0;
    for (GLubyte value : red)
        lit += value > 127;
    // More than 20 bright red values shows that the white glyphs reached the framebuffer.
    EXPECT_GT(lit, 20);
}

TEST_F(FontTextTest, EmptyTextOrNoFontDrawsNothing)
{
    UseTextProjection();
    EXPECT_EQ(PrimitivesDrawn([&] { panel->Draw3DText(""); }), 0);
    // The two-argument form takes the font first, and a null font draws nothing.
    EXPECT_EQ(PrimitivesDrawn([&] { panel->Draw3DText(nullptr, "ABC"); }), 0);
    EXPECT_EQ(ModelViewX(), 0.0f);
    glRasterPos2f(0, 0);
    const GLfloat start = RasterX();
    panel->Draw2DText("");
    panel->Draw2DText(nullptr, "ABC");
    EXPECT_EQ(RasterX(), start);
}

TEST_F(FontTextTest, AnEmbeddedNulEndsTheText)
{
    const std::string withNul("AB\0CD", 5);
    // The AnsiString is built from a five-byte std::string, so it holds the NUL and the 'CD' after
    // it.
    const AnsiString text(withNul);
    UseTextProjection();
    const int ab = PrimitivesDrawn([&] { panel->Draw3DText("AB"); });
    UseTextProjection();
    EXPECT_EQ(PrimitivesDrawn([&] { panel->Draw3DText(text); }), ab);

    double whole[3] = {}, cut[3] = {};
    panel->Get3DTextSize("AB", whole);
    panel->Get3DTextSize(text, cut);
    // Only width and height are compared, because the depth is the font's extrusion either way.
    EXPECT_EQ(cut[0], whole[0]);
    EXPECT_EQ(cut[1], whole[1]);
}

TEST_F(FontTextTest, DrawingKeepsTheCallersListBaseAndWinding)
{
    for (GLenum winding : {GL_CW, GL_CCW}) {
        UseTextProjection();
        // 77 stands for a list base the caller set. Drawing must leave this base, and the winding
        // set next, in place.
        glListBase(77);
        glFrontFace(winding);
        panel->Draw3DText("BAT");
        panel->Draw2DText("BAT");
        GLint base = 0, face = 0;
        glGetIntegerv(GL_LIST_BASE, &base);
        glGetIntegerv(GL_FRONT_FACE, &face);
        EXPECT_EQ(base, 77);
        EXPECT_EQ(face, static_cast<GLint>(winding));
    }
    // This puts the default list base back, so later list calls in this context are not offset.
    glListBase(0);
}

// ---- Measuring ----------------------------------------------------------------------------------

TEST_F(FontTextTest, OneCharacterMeasuresAsItsInk)
{
    const OpenGLFont3D* font = DefaultFont3D();
    for (unsigned char c : {'W', 'i', 'g', '.'}) {
        SCOPED_TRACE(c);
        const char text[2] = {static_cast<char>(c), '\0'};
        double size[3] = {};
        panel->Get3DTextSize(text, size);
        // For one character the width and height are its black box, not its advance, and the depth
        // is the extrusion.
        EXPECT_EQ(size[0], static_cast<double>(font->Metrics[c - 32].gmfBlackBoxX));
        EXPECT_EQ(size[1], static_cast<double>(font->Metrics[c - 32].gmfBlackBoxY));
        EXPECT_EQ(size[2], static_cast<double>(font->Extrusion));
        EXPECT_GT(size[0], 0.0);
    }
}

TEST_F(FontTextTest, ATextMeasuresItsAdvancesAndTheLastInk)
{
    const OpenGLFont3D* font = DefaultFont3D();
    const GLYPHMETRICSFLOAT* m = font->Metrics;
    double size[3] = {};
    panel->Get3DTextSize("BAT", size);
    // Every glyph but the last adds its advance, and the last adds only its black box. So 'BAT'
    // measures the advances of B and A plus the ink of T.
    EXPECT_EQ(size[0], double(m['B' - 32].gmfCellIncX) + double(m['A' - 32].gmfCellIncX) +
                           double(m['T' - 32].gmfBlackBoxX));
    EXPECT_EQ(size[1], double(m['B' - 32].gmfCellIncY) + double(m['A' - 32].gmfCellIncY) +
                           double(m['T' - 32].gmfBlackBoxY));
    EXPECT_EQ(size[2], double(font->Extrusion));
    // A text ending in a space ends with an empty black box.
    panel->Get3DTextSize("BA ", size);
    // The space adds nothing to the width here, leaving just the two advances.
    EXPECT_EQ(size[0], double(m['B' - 32].gmfCellIncX) + double(m['A' - 32].gmfCellIncX));
}

TEST_F(FontTextTest, NothingIsWrittenForAnEmptyTextOrWithoutArrayOrFont)
{
    // These are sentinel values, since none of the three calls may write: empty text, null font
    // and null array.
    double size[3] = {1.5, 2.5, 3.5};
    panel->Get3DTextSize("", size);
    panel->Get3DTextSize(nullptr, "ABC", size);
    panel->Get3DTextSize("ABC", nullptr);
    EXPECT_EQ(size[0], 1.5);
    EXPECT_EQ(size[1], 2.5);
    EXPECT_EQ(size[2], 3.5);
}

TEST_F(FontTextTest, ACodeOutsideTheFontMeasuresZero)
{
    for (const char* text : {"\t", "A\tB", "AB\xC9", "\xC9"}) {
        SCOPED_TRACE(text);
        double size[3] = {1.5, 2.5, 3.5};
        // Unlike an empty text, which leaves the array alone, a code outside the font sets all
        // three values to zero.
        panel->Get3DTextSize(text, size);
        EXPECT_EQ(size[0], 0.0);
        EXPECT_EQ(size[1], 0.0);
        EXPECT_EQ(size[2], 0.0);
    }
}

} // namespace
