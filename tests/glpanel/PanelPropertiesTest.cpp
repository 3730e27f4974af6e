/*
 * Tests TOpenGLPanel's properties without showing a window. They cover the defaults a new panel
 * holds, the rule SetPFDFlags keeps between GDI support and double buffering, and the shadow
 * fields that setters keep in step. They also cover how fonts are copied, streaming through a text
 * form file held by the small PanelForm, palette registration, and the floating-point masking done
 * by construction. Most tests build a panel with no owner, and TOpenGLPanelProbe (P) reads the
 * panel's private state.
 */
#include "PanelFixture.h"

#include <cfenv>
#include <cmath>

namespace {

using P = TOpenGLPanelProbe;

TEST(PanelProperties, HoldTheirValuesAfterConstruction)
{
    TOpenGLPanel panel(nullptr);
    EXPECT_EQ(panel.PixelType(), f_PFD_TYPE_RGBA);
    EXPECT_EQ(panel.PFDFlags(), (TPFDFlags{f_PFD_DRAW_TO_WINDOW, f_PFD_SUPPORT_OPENGL, f_PFD_DOUBLEBUFFER}));
    EXPECT_EQ(panel.PFDFlags().Bits(), 0x0109); // bit 0 of the first byte, bit 0 of the second
    EXPECT_EQ(panel.cColorBits(), 32);
    EXPECT_EQ(panel.cDepthBits(), 32);
    EXPECT_EQ(panel.GLSwapBuffers(), Auto);
    EXPECT_EQ(panel.PrintScale(), pglProportional);
    EXPECT_EQ(panel.PixelsPerInch(), 96);
    EXPECT_FALSE(panel.Font3D_Enabled());
    EXPECT_FALSE(panel.Font2D_Enabled());
    EXPECT_EQ(panel.Font3D_FirstGylph(), 32);
    EXPECT_EQ(panel.Font3D_NumGylph(), 96);
    EXPECT_EQ(panel.Font3D_MaxDeviation(), 0.0f);
    EXPECT_EQ(panel.Font3D_Extrustion(), 0.1f);
    EXPECT_EQ(panel.Font3D_Format(), f_WGL_FONT_POLYGONS);
    EXPECT_EQ(P::Font3DFormatWGL(panel), WGL_FONT_POLYGONS);
    for (TFont* font : {panel.Font3D_Type(), panel.Font2D_Type()}) {
        EXPECT_STREQ(font->Name().c_str(), "Arial");
        EXPECT_EQ(font->Height(), -9);
        EXPECT_EQ(font->Style(), FontStyle(fsBold));
        EXPECT_EQ(font->Charset(), ANSI_CHARSET);
    }
    // Before any window exists the panel holds no device context, no rendering context, no palette
    // and no back buffer.
    EXPECT_EQ(P::PanelDC(panel), nullptr);
    EXPECT_EQ(P::PanelRC(panel), nullptr);
    EXPECT_EQ(P::PanelPalette(panel), nullptr);
    EXPECT_FALSE(P::HasBackBuffer(panel));
    // Four enumerations totalling four bytes means each one is a single byte wide.
    EXPECT_EQ(sizeof(TPFDPixelTypes) + sizeof(TOpenGLSwapBuffers) + sizeof(TOpenGLPrintScale) +
                  sizeof(TFont3DFormat),
              4u);
}

// held is set first and must be stored unchanged; given is set next; stored is the mask expected
// afterwards; name becomes the generated test's suffix.
struct FlagsCase {
    const char* name;
    TPFDFlags held, given, stored;
};

class SetPFDFlagsRule : public testing::TestWithParam<FlagsCase> {};

// By these cases exactly one of GDI support and double buffering ends up set. Given both, the one
// not held before wins and the held one drops. Given neither, the one not held before is turned
// on. Given one, the flags are stored as given. Masks are compared, so the listed order does not
// matter.
TEST_P(SetPFDFlagsRule, KeepsGdiSupportAndDoubleBufferAsARadioPair)
{
    TOpenGLPanel panel(nullptr);
    panel.SetPFDFlags(GetParam().held);
    ASSERT_EQ(panel.PFDFlags(), GetParam().held);
    panel.SetPFDFlags(GetParam().given);
    EXPECT_EQ(panel.PFDFlags().Bits(), GetParam().stored.Bits());
}

// Short aliases for the flags the cases and the later tests combine.
constexpr TPFDFlag W = f_PFD_DRAW_TO_WINDOW, O = f_PFD_SUPPORT_OPENGL, G = f_PFD_SUPPORT_GDI,
                   D = f_PFD_DOUBLEBUFFER;

INSTANTIATE_TEST_SUITE_P(
    Cases, SetPFDFlagsRule,
    testing::Values(FlagsCase{"dropping_double_buffer_turns_gdi_on", {W, O, D}, {W, O}, {W, G, O}},
                    FlagsCase{"both_while_double_held_keeps_gdi",
                              {W, O, D},
                              {W, O, G, D, f_PFD_STEREO},
                              {W, O, G, f_PFD_STEREO}},
                    FlagsCase{"both_while_gdi_held_keeps_double", {W, O, G}, {W, O, G, D}, {W, O, D}},
                    FlagsCase{"empty_while_gdi_held", {G}, {}, {D}},
                    FlagsCase{"empty_while_double_held", {D}, {}, {G}},
                    FlagsCase{"one_of_the_pair_is_stored_as_is", {W, O, D}, {W, G}, {W, G}}),
    [](const testing::TestParamInfo<FlagsCase>& info) { return std::string(info.param.name); });

// PFDType stores 1 for colour index and 0 for RGBA, and the requested descriptor's iPixelType
// follows it. The WGL font format follows each SetFont3DFormat call in either direction.
TEST(PanelProperties, SettersKeepTheirShadowFields)
{
    TOpenGLPanel panel(nullptr);
    panel.SetPFDPixelType(f_PFD_TYPE_COLORINDEX);
    EXPECT_EQ(P::PFDType(panel), 1);
    EXPECT_EQ(P::Request(panel).iPixelType, PFD_TYPE_COLORINDEX);
    panel.SetPFDPixelType(f_PFD_TYPE_RGBA);
    EXPECT_EQ(P::PFDType(panel), 0);
    panel.SetFont3DFormat(f_WGL_FONT_LINES);
    EXPECT_EQ(P::Font3DFormatWGL(panel), WGL_FONT_LINES);
    panel.SetFont3DFormat(f_WGL_FONT_POLYGONS);
    EXPECT_EQ(P::Font3DFormatWGL(panel), WGL_FONT_POLYGONS);
}

TEST(PanelProperties, AFontAssignedIsCopiedNotTaken)
{
    TOpenGLPanel panel(nullptr);
    TFont mine;
    mine.SetName("Courier New");
    mine.SetHeight(-20);
    mine.SetStyle(FontStyle(fsItalic));
    TFont* own3D = panel.Font3D_Type();
    // Assigning copies the font's properties into the panel's own TFont: the pointer stays the
    // same, and the later change to mine's height is not seen.
    panel.SetFont3DType(&mine);
    // SetFont reaches Font2D_Type, as the checks of its height and style below show.
    panel.SetFont(&mine);
    EXPECT_EQ(panel.Font3D_Type(), own3D);
    EXPECT_STREQ(panel.Font3D_Type()->Name().c_str(), "Courier New");
    EXPECT_EQ(panel.Font2D_Type()->Height(), -20);
    mine.SetHeight(-30);
    EXPECT_EQ(panel.Font3D_Type()->Height(), -20);
    EXPECT_EQ(panel.Font2D_Type()->Style(), FontStyle(fsItalic));
}

TEST(PanelProperties, RequestThePixelFormatFromTheFlags)
{
    TOpenGLPanel panel(nullptr);
    const PIXELFORMATDESCRIPTOR request = P::Request(panel);
    PIXELFORMATDESCRIPTOR expected{};
    // nSize 40 is sizeof(PIXELFORMATDESCRIPTOR). dwFlags 0x25 is PFD_DOUBLEBUFFER (0x1) |
    // PFD_DRAW_TO_WINDOW (0x4) | PFD_SUPPORT_OPENGL (0x20), from the default flags. The memcmp
    // requires every other field to be zero, iPixelType included (PFD_TYPE_RGBA is 0).
    expected.nSize = 40;
    expected.nVersion = 1;
    expected.dwFlags = 0x25;
    expected.cColorBits = 32;
    expected.cDepthBits = 32;
    EXPECT_EQ(std::memcmp(&request, &expected, sizeof expected), 0) << std::hex << request.dwFlags;

    // Each flag alone beside the window, OpenGL and GDI ones asks for its own bit and no other.
    const struct {
        TPFDFlag member;
        DWORD bit;
    } alone[] = {
        {f_PFD_DRAW_TO_BITMAP, PFD_DRAW_TO_BITMAP},
        {f_PFD_GENERIC_ACCELERATED, PFD_GENERIC_ACCELERATED},
        {f_PFD_GENERIC_FORMAT, PFD_GENERIC_FORMAT},
        {f_PFD_NEED_PALETTE, PFD_NEED_PALETTE},
        {f_PFD_NEED_SYSTEM_PALETTE, PFD_NEED_SYSTEM_PALETTE},
        {f_PFD_STEREO, PFD_STEREO},
        {f_PFD_SWAP_LAYER_BUFFERS, PFD_SWAP_LAYER_BUFFERS},
    };
    // G is included in each set, so the radio rule drops D and PFD_DOUBLEBUFFER stays out of
    // dwFlags, leaving only the row's bit to show.
    for (const auto& row : alone) {
        panel.SetPFDFlags({W, O, G, row.member});
        EXPECT_EQ(P::Request(panel).dwFlags,
                  PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_SUPPORT_GDI | row.bit)
            << std::hex << "bit 0x" << row.bit;
    }
    // Without the window and OpenGL flags, and with a double buffer instead of GDI.
    panel.SetPFDFlags({D});
    // D alone keeps GDI off under the radio rule, so only PFD_DOUBLEBUFFER is requested.
    EXPECT_EQ(P::Request(panel).dwFlags, PFD_DOUBLEBUFFER);
    panel.SetPFDFlags({W, D});
    EXPECT_EQ(P::Request(panel).dwFlags, PFD_DRAW_TO_WINDOW | PFD_DOUBLEBUFFER);
    panel.SetPFDFlags({O, D});
    EXPECT_EQ(P::Request(panel).dwFlags, PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER);

    // All optional flags at once: their bits must add up without any one being lost or remapped.
    panel.SetPFDFlags({W, O, G, f_PFD_NEED_PALETTE, f_PFD_STEREO, f_PFD_SWAP_LAYER_BUFFERS,
                       f_PFD_GENERIC_FORMAT, f_PFD_GENERIC_ACCELERATED, f_PFD_DRAW_TO_BITMAP,
                       f_PFD_NEED_SYSTEM_PALETTE});
    EXPECT_EQ(P::Request(panel).dwFlags, PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_SUPPORT_GDI |
                                             PFD_NEED_PALETTE | PFD_STEREO | PFD_SWAP_LAYER_BUFFERS |
                                             PFD_GENERIC_FORMAT | PFD_GENERIC_ACCELERATED |
                                             PFD_DRAW_TO_BITMAP | PFD_NEED_SYSTEM_PALETTE);
}

// A small form holding one panel, to stream the panel's properties.
class PanelForm : public TForm {
public:
    // GL and Painted are published before ReadLayout, so the reader can store the created panel in
    // GL and bind OnPaint = Painted by name. With a null text the form starts empty.
    explicit PanelForm(const char* text) : TForm(nullptr)
    {
        PublishField("GL", GL);
        PublishMethod("Painted", &PanelForm::Painted);
        if (text != nullptr) {
            ReadLayout(text);
        }
    }
    // Matches the class the form text's object line names.
    const char* ClassName() const override { return "PanelForm"; }
    void Painted(TObject*) {}
    TOpenGLPanel* GL = nullptr;
};

TEST(PanelProperties, StreamThroughAFormFile)
{
    // Font3D_Extrustion is set to 0.0 here so the write-back below can show it is omitted. Style =
    // [] should read back as a style of 0.
    const char* text =
        "object F: PanelForm\n  Left = 0\n  Top = 0\n  Width = 100\n  Height = 100\n"
        "  object GL: TOpenGLPanel\n    Left = 0\n    Top = 0\n    Width = 50\n    Height = 50\n"
        "    PixelType = f_PFD_TYPE_COLORINDEX\n"
        "    PFDFlags = [f_PFD_DRAW_TO_WINDOW, f_PFD_SUPPORT_GDI]\n    cDepthBits = 16\n"
        "    GLSwapBuffers = Manual\n    Font3D_Type.Name = 'Times New Roman'\n"
        "    Font3D_Type.Style = []\n    Font3D_NumGylph = 20\n    Font3D_Extrustion = 0.0\n"
        "    Font3D_Format = f_WGL_FONT_LINES\n    OnPaint = Painted\n  end\nend\n";
    PanelForm form(text);
    ASSERT_NE(form.GL, nullptr);
    EXPECT_EQ(form.GL->PixelType(), f_PFD_TYPE_COLORINDEX);
    EXPECT_EQ(P::PFDType(*form.GL), 1);
    EXPECT_EQ(form.GL->PFDFlags(), (TPFDFlags{W, G}));
    EXPECT_EQ(form.GL->cDepthBits(), 16);
    EXPECT_EQ(form.GL->GLSwapBuffers(), Manual);
    EXPECT_STREQ(form.GL->Font3D_Type()->Name().c_str(), "Times New Roman");
    EXPECT_EQ(form.GL->Font3D_Type()->Style(), 0u);
    EXPECT_EQ(form.GL->Font3D_NumGylph(), 20);
    EXPECT_EQ(P::Font3DFormatWGL(*form.GL), WGL_FONT_LINES);
    // OnPaint was bound to PanelForm::Painted by the name in the text.
    EXPECT_TRUE(form.GL->OnPaint);

    // An extrusion of 0.0 is not written, so reading the form back gives the constructor's 0.1.
    const std::string written = WriteFormText(&form);
    EXPECT_EQ(written.find("Font3D_Extrustion"), std::string::npos) << written;
    EXPECT_EQ(written.find("PrintScale"), std::string::npos); // equal to its stream default
    EXPECT_NE(written.find("Font3D_NumGylph = 20"), std::string::npos);
    PanelForm again(written.c_str());
    EXPECT_EQ(again.GL->Font3D_Extrustion(), 0.1f);
    EXPECT_EQ(again.GL->Font3D_NumGylph(), 20);
}

// Whatever text a float is written as (a round million comes out as 1e+06), it reads back as it was.
TEST(PanelProperties, FloatsReadBackFromTheTextTheyAreWrittenAs)
{
    // 0.1f has no exact binary value and 1e6f prints in exponent form, so both test that the
    // written text keeps enough digits and a readable form.
    for (const float value : {0.25f, 1e6f, 3e-5f, 0.1f}) {
        PanelForm form(nullptr);
        form.SetName("F");
        // The panel is made with the form passed to its constructor, parented and named so the
        // writer emits it as the GL child object, which again's reader stores in again.GL.
        form.GL = new TOpenGLPanel(&form);
        form.GL->SetName("GL");
        form.GL->SetParent(&form);
        form.GL->SetFont3D_Extrustion(value);
        form.GL->SetFont3D_MaxDeviation(value);
        const std::string written = WriteFormText(&form);
        PanelForm again(written.c_str());
        ASSERT_NE(again.GL, nullptr) << written;
        EXPECT_EQ(again.GL->Font3D_Extrustion(), value) << written;
        EXPECT_EQ(again.GL->Font3D_MaxDeviation(), value) << written;
    }
}

// A font's face is written with its other properties: only a component's own name goes on its
// object line.
TEST(PanelProperties, TheFontsFacesAreWrittenAndReadBack)
{
    PanelForm form(nullptr);
    form.SetName("F");
    form.GL = new TOpenGLPanel(&form);
    form.GL->SetName("GL");
    form.GL->SetParent(&form);
    // Non-default faces force both Font*_Type.Name lines to be written.
    form.GL->Font3D_Type()->SetName("Courier New");
    form.GL->Font2D_Type()->SetName("Times New Roman");
    const std::string written = WriteFormText(&form);
    EXPECT_NE(written.find("Font3D_Type.Name = 'Courier New'"), std::string::npos) << written;
    EXPECT_NE(written.find("Font2D_Type.Name = 'Times New Roman'"), std::string::npos) << written;
    EXPECT_EQ(written.find("  Name ="), std::string::npos) << "a component's name is on its object line";
    PanelForm again(written.c_str());
    ASSERT_NE(again.GL, nullptr) << written;
    EXPECT_STREQ(again.GL->Font3D_Type()->Name().c_str(), "Courier New");
    EXPECT_STREQ(again.GL->Font2D_Type()->Name().c_str(), "Times New Roman");
}

// The constructor's flags differ from the empty stream default, so they are written even though a
// new panel already holds them. Likewise the default extrusion of 0.1 is written, unlike 0.0.
TEST(PanelProperties, TheDefaultFlagsAreWrittenSinceTheirStreamDefaultIsEmpty)
{
    PanelForm form(nullptr);
    form.GL = new TOpenGLPanel(&form);
    form.GL->SetName("GL");
    form.GL->SetParent(&form);
    const std::string written = WriteFormText(&form);
    EXPECT_NE(written.find("PFDFlags = [f_PFD_DRAW_TO_WINDOW, f_PFD_SUPPORT_OPENGL, f_PFD_DOUBLEBUFFER]"),
              std::string::npos)
        << written;
    EXPECT_NE(written.find("Font3D_Extrustion = 0.1"), std::string::npos);
}

TEST(PanelRegistration, RecordsTheClassOnItsPalettePage)
{
    // The class is registered before Register runs, but the OpenGL_ZR page stays empty until
    // Register records it. The empty check relies on no earlier Register call in the process.
    EXPECT_TRUE(IsComponentClassRegistered("TOpenGLPanel"));
    EXPECT_TRUE(ComponentsOnPage("OpenGL_ZR").empty());
    Register();
    EXPECT_EQ(ComponentsOnPage("OpenGL_ZR"), std::vector<std::string>{"TOpenGLPanel"});
}

// The constructor masks every floating-point exception of the thread, even one a program had
// unmasked before.
TEST(PanelConstruction, MasksFloatingPointFaults)
{
    // Divide-by-zero, overflow and invalid are unmasked first, so a trap would fire if
    // construction left them unmasked. The operations below must instead give inf and NaN.
    feenableexcept(FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID);
    {
        TOpenGLPanel panel(nullptr);
    }
    volatile double zero = 0.0;
    volatile double big = 1e308;
    EXPECT_TRUE(std::isinf(1.0 / zero));
    EXPECT_TRUE(std::isinf(big * 10.0));
    EXPECT_TRUE(std::isnan(zero / zero));
    // fnstcw reads the x87 control word. Its low six bits are the exception mask bits, so 0x3F
    // means all six x87 exceptions are masked. The long double division checks the x87 unit
    // separately from SSE.
    unsigned short control = 0;
    __asm__ __volatile__("fnstcw %0" : "=m"(control));
    EXPECT_EQ(control & 0x3F, 0x3F);
    volatile long double x87zero = 0.0L;
    EXPECT_TRUE(std::isinf(1.0L / x87zero));
}

} // namespace
