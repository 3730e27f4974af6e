// Building the panel's fonts: the records made from a TFont, the default fonts rebuilt from the
// font properties, and the lists they own.
#include "FontPanelFixture.h"

#include "platform/winapi/FontCalls.h"

namespace {

// DefaultFont3D and DefaultFont2D read the panel's private slots through the probe. The fixture
// built both when the window was made, for codes 32 to 127, which gives FirstGlyph 32 and 96
// glyphs.
TEST_F(FontPanelTest, DefaultFontsAreBuiltWhenTheWindowIsMade)
{
    OpenGLFont3D* font3D = DefaultFont3D();
    ASSERT_NE(font3D, nullptr);
    EXPECT_EQ(font3D->FirstGlyph, 32);
    EXPECT_EQ(font3D->NumGlyphs, 96);
    EXPECT_NE(font3D->ListBase, 0u);
    EXPECT_FLOAT_EQ(font3D->Extrusion, 0.1f);
    ASSERT_NE(font3D->Metrics, nullptr);
    // 'A' is code 65, so its list sits at offset 65 - 32 = 33 from ListBase. glIsList shows that a
    // list exists under that name, not just that FirstGlyph and NumGlyphs were stored.
    EXPECT_TRUE(glIsList(font3D->ListBase + ('A' - 32)));

    OpenGLFont2D* font2D = DefaultFont2D();
    ASSERT_NE(font2D, nullptr);
    EXPECT_EQ(font2D->FirstGlyph, 32);
    EXPECT_EQ(font2D->NumGlyphs, 96);
    // Offset 95 is the last of the 96 lists, the one for code 127, so the 2D font's range was
    // built to its end.
    EXPECT_TRUE(glIsList(font2D->ListBase + 95));
}

TEST_F(FontPanelTest, AFontRecordHoldsWhatTheOutlineCallGives)
{
    TFont font;
    font.SetName("Arial");
    font.SetHeight(-20);
    // This builds codes 65 to 90, 'A' to 'Z', with deviation 0.01 and extrusion 0.3. The record
    // owns its lists and metrics, so the test deletes it at the end.
    OpenGLFont3D* made = panel->Create3DFont(&font, 65, 26, 0.01f, 0.3f, WGL_FONT_POLYGONS);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->FirstGlyph, 65);
    EXPECT_EQ(made->NumGlyphs, 26);
    EXPECT_FLOAT_EQ(made->Extrusion, 0.3f);

    // The same glyphs built straight from the TFont's own logical font.
    LOGFONTA logFont{};
    // GetObjectA returns the number of bytes it wrote, so a full LOGFONTA means the TFont handle
    // describes a font that can be rebuilt directly.
    ASSERT_EQ(GetObjectA(font.Handle(), sizeof(LOGFONTA), &logFont), static_cast<int>(sizeof(LOGFONTA)));
    HDC dc = GetDC(nullptr);
    HFONT direct = CreateFontIndirectA(&logFont);
    SelectObject(dc, direct);
    const GLuint lists = glGenLists(26);
    std::vector<GLYPHMETRICSFLOAT> expected(26);
    // The reference call uses the same range, deviation, extrusion and format on fresh lists, so
    // its metrics must match the record's exactly, glyph by glyph.
    ASSERT_EQ(wglUseFontOutlinesA(dc, 65, 26, lists, 0.01f, 0.3f, WGL_FONT_POLYGONS, expected.data()), TRUE);
    for (int i = 0; i < 26; ++i) {
        SCOPED_TRACE(static_cast<char>(65 + i));
        EXPECT_EQ(made->Metrics[i].gmfCellIncX, expected[i].gmfCellIncX);
        EXPECT_EQ(made->Metrics[i].gmfBlackBoxX, expected[i].gmfBlackBoxX);
        EXPECT_EQ(made->Metrics[i].gmfBlackBoxY, expected[i].gmfBlackBoxY);
        // A positive advance rules out both sides matching only because both are zero.
        EXPECT_GT(made->Metrics[i].gmfCellIncX, 0.0f);
    }
    glDeleteLists(lists, 26);
    ReleaseDC(nullptr, dc);
    DeleteObject(direct);
    delete made;
}

TEST_F(FontPanelTest, BuildingLeavesThePanelsDeviceContextAsItWas)
{
    // The probe gives the panel's own device context, the one the font-building calls use.
    HDC dc = TOpenGLPanelProbe::PanelDC(*panel);
    TFont font;
    font.SetName("Arial");
    const LOGFONTA logFont = font.LogFont();
    HFONT mine = CreateFontIndirectA(&logFont);
    // SelectObject returns the object that was selected before, which is kept here to put back at
    // the end.
    HGDIOBJ before = SelectObject(dc, mine); // a font of the caller's, selected beforehand
    delete panel->Create3DFont(&font, 32, 4, 0, 0.1f, WGL_FONT_LINES);
    delete panel->Create2DFont(&font, 32, 4);
    // Selecting the old object back returns the current one, which must still be mine. That means
    // each Create call restored the selection after building its lists.
    EXPECT_EQ(SelectObject(dc, before), mine); // still the caller's font
    EXPECT_NE(font.Handle(), nullptr);         // the TFont's own handle was not deleted
    LOGFONTA check{};
    // Here GetObjectA must still fill the whole structure from the TFont's handle after both
    // Create calls, so that handle still describes a font.
    EXPECT_EQ(GetObjectA(font.Handle(), sizeof(check), &check), static_cast<int>(sizeof(check)));
    DeleteObject(mine);
}

TEST_F(FontPanelTest, NoFontOrNoGlyphsGivesNoRecord)
{
    TFont font;
    font.SetName("Arial");
    // glGenLists makes empty lists that glIsList reports. If any refused call below reserved
    // names, the first of them would be this probe name.
    GLuint probe = glGenLists(1); // the next free names, to see that nothing was reserved
    glDeleteLists(probe, 1);
    // Zero and a negative count are both refused with a null record.
    for (int count : {0, -3}) {
        SCOPED_TRACE(count);
        EXPECT_EQ(panel->Create3DFont(&font, 32, count, 0, 0.1f, WGL_FONT_POLYGONS), nullptr);
        EXPECT_EQ(panel->Create2DFont(&font, 32, count), nullptr);
    }
    // A null TFont is refused the same way, even with a valid count.
    EXPECT_EQ(panel->Create3DFont(nullptr, 32, 10, 0, 0.1f, WGL_FONT_POLYGONS), nullptr);
    EXPECT_EQ(panel->Create2DFont(nullptr, 32, 10), nullptr);
    EXPECT_FALSE(glIsList(probe));
    while (glGetError() != GL_NO_ERROR) {
    } // glGenLists of a negative count reports GL_INVALID_VALUE, as it does on Windows
}

TEST_F(FontPanelTest, DeletingARecordDeletesItsLists)
{
    TFont font;
    font.SetName("Arial");
    OpenGLFont3D* font3D = panel->Create3DFont(&font, 32, 10, 0, 0.1f, WGL_FONT_POLYGONS);
    OpenGLFont2D* font2D = panel->Create2DFont(&font, 32, 10);
    ASSERT_NE(font3D, nullptr);
    ASSERT_NE(font2D, nullptr);
    // The bases are copied first, because the records are gone after the deletes below.
    const GLuint base3D = font3D->ListBase, base2D = font2D->ListBase;
    EXPECT_TRUE(glIsList(base3D + 9));
    EXPECT_TRUE(glIsList(base2D + 9));
    delete font3D;
    delete font2D;
    // All ten names of each range, not only the last, must be free once the records are deleted.
    for (GLuint i = 0; i < 10; ++i) {
        EXPECT_FALSE(glIsList(base3D + i));
        EXPECT_FALSE(glIsList(base2D + i));
    }
}

TEST_F(FontPanelTest, RebuildingReplacesTheDefaultFonts)
{
    const GLuint old3D = DefaultFont3D()->ListBase;
    const GLuint old2D = DefaultFont2D()->ListBase;
    // The setters only store values. The argument-free Create calls below rebuild the default
    // slots from them, and the old records and their lists go away.
    panel->SetFont3D_FirstGylph(48);
    panel->SetFont3D_NumGylph(10);
    panel->SetFont3DFormat(f_WGL_FONT_LINES);
    panel->SetFont2D_NumGylph(20);
    panel->Create3DFont();
    panel->Create2DFont();
    ASSERT_NE(DefaultFont3D(), nullptr);
    ASSERT_NE(DefaultFont2D(), nullptr);
    EXPECT_EQ(DefaultFont3D()->FirstGlyph, 48);
    EXPECT_EQ(DefaultFont3D()->NumGlyphs, 10);
    EXPECT_EQ(DefaultFont2D()->NumGlyphs, 20);
    // Line outlines: the digit '0' draws lines, not polygons.
    UseTextProjection();
    std::vector<GLfloat> buffer(1 << 16);
    // Feedback mode records primitives instead of drawing them, so the first token tells what the
    // glyph for '0' is made of. '0' is code 48, the first code of the new range.
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_2D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    panel->Draw3DText("0");
    ASSERT_GT(glRenderMode(GL_RENDER), 0);
    // A line strip starts with GL_LINE_RESET_TOKEN and goes on with GL_LINE_TOKEN, so either token
    // may come first.
    EXPECT_TRUE(buffer[0] == GL_LINE_RESET_TOKEN || buffer[0] == GL_LINE_TOKEN);
    // The old lists went with the old records: a name of theirs is a list now only if a new
    // record took it.
    auto inNewFont = [&](GLuint name) {
        // Freed names can be handed out again. An old name may therefore be a list only if it
        // falls inside the new 3D range of 10 or the new 2D range of 20.
        const OpenGLFont3D* font3D = DefaultFont3D();
        const OpenGLFont2D* font2D = DefaultFont2D();
        return (name >= font3D->ListBase && name < font3D->ListBase + 10) ||
               (name >= font2D->ListBase && name < font2D->ListBase + 20);
    };
    for (GLuint old : {old3D, old2D}) {
        // 96 is the glyph count of the defaults the fixture built, so this loop walks every old
        // name of both records.
        for (GLuint name = old; name < old + 96; ++name)
            EXPECT_EQ(glIsList(name) == GL_TRUE, inNewFont(name)) << name;
    }
}

TEST_F(FontPanelTest, RebuildingWithNoGlyphsEmptiesTheSlot)
{
    const GLuint old3D = DefaultFont3D()->ListBase;
    const GLuint old2D = DefaultFont2D()->ListBase;
    // A count of zero makes the rebuild leave each slot empty instead of keeping the old record.
    panel->SetFont3D_NumGylph(0);
    panel->SetFont2D_NumGylph(0);
    panel->Create3DFont();
    panel->Create2DFont();
    EXPECT_EQ(DefaultFont3D(), nullptr);
    EXPECT_EQ(DefaultFont2D(), nullptr);
    for (GLuint i = 0; i < 96; ++i) {
        EXPECT_FALSE(glIsList(old3D + i));
        EXPECT_FALSE(glIsList(old2D + i));
    }
    // Drawing and measuring with the empty slot do nothing.
    double size[3] = {7, 8, 9};
    // The sentinels 7, 8 and 9 show that measuring with no 3D font writes nothing to the array.
    panel->Get3DTextSize("ABC", size);
    EXPECT_EQ(size[0], 7);
    EXPECT_EQ(size[1], 8);
    EXPECT_EQ(size[2], 9);
    UseTextProjection();
    // With the slot empty there are no lists to call, so feedback records no primitives.
    EXPECT_EQ(PrimitivesDrawn([&] { panel->Draw3DText("ABC"); }), 0);
}

} // namespace
