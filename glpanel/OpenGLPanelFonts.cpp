// TOpenGLPanel's fonts and text: bitmap and outline fonts built into display lists from a TFont,
// texts drawn with one glCallLists over their bytes, and the size of a 3D text from the metrics
// of its glyphs. Every operation needs the panel's context current; none makes it current.
#include "glpanel/OpenGLPanel.h"

#include "platform/winapi/FontCalls.h"

#include <GL/gl.h>

#include <cstring>

namespace {

// The bytes of a text as glCallLists reads them: up to the first NUL.
const GLubyte* TextBytes(const AnsiString& Text, int& Count)
{
    Count = static_cast<int>(std::strlen(Text.c_str()));
    return reinterpret_cast<const GLubyte*>(Text.c_str());
}

// The list index of code b in a font of NumGlyphs codes from FirstGlyph, or -1 outside it.
int GlyphIndex(GLubyte b, int FirstGlyph, int NumGlyphs)
{
    const long long index = static_cast<long long>(b) - FirstGlyph;
    return index >= 0 && index < NumGlyphs ? static_cast<int>(index) : -1;
}

bool AllInFont(const GLubyte* Bytes, int Count, int FirstGlyph, int NumGlyphs)
{
    for (int i = 0; i < Count; ++i) {
        if (GlyphIndex(Bytes[i], FirstGlyph, NumGlyphs) < 0) {
            return false;
        }
    }
    return true;
}

// A private GDI font copied from the TFont's own, so that the TFont's handle is never selected.
HFONT PrivateCopy(TFont* Font)
{
    LOGFONTA LogFont{};
    GetObjectA(Font->Handle(), sizeof(LOGFONTA), &LogFont);
    return CreateFontIndirectA(&LogFont);
}

} // namespace

// ---- Building fonts ---------------------------------------------------------------------------

OpenGLFont3D* TOpenGLPanel::Create3DFont(TFont* Font, int FirstGlyph, int NumGlyphs, float MaxDeviation,
                                         float Extrusion, int Format)
{
    if (Font == nullptr) {
        return nullptr;
    }
    const GLuint ListBase = glGenLists(NumGlyphs);
    if (ListBase == 0) {
        return nullptr;
    }
    auto* Result =
        new OpenGLFont3D{FirstGlyph, NumGlyphs, ListBase, Extrusion, new GLYPHMETRICSFLOAT[NumGlyphs]()};

    HFONT GlyphFont = PrivateCopy(Font);
    HGDIOBJ Previous = SelectObject(PanelDC, GlyphFont);
    // A failure leaves lists that draw nothing and zero metrics; the record is returned all the same.
    wglUseFontOutlinesA(PanelDC, FirstGlyph, NumGlyphs, ListBase, MaxDeviation, Extrusion, Format,
                        Result->Metrics);
    if (Previous != nullptr) {
        SelectObject(PanelDC, Previous);
    }
    DeleteObject(GlyphFont);
    return Result;
}

OpenGLFont2D* TOpenGLPanel::Create2DFont(TFont* Font, int FirstGlyph, int NumGlyphs)
{
    if (Font == nullptr) {
        return nullptr;
    }
    const GLuint ListBase = glGenLists(NumGlyphs);
    if (ListBase == 0) {
        return nullptr;
    }
    auto* Result = new OpenGLFont2D{FirstGlyph, NumGlyphs, ListBase};

    HFONT GlyphFont = PrivateCopy(Font);
    HGDIOBJ Previous = SelectObject(PanelDC, GlyphFont);
    wglUseFontBitmapsA(PanelDC, FirstGlyph, NumGlyphs, ListBase);
    if (Previous != nullptr) {
        SelectObject(PanelDC, Previous);
    }
    DeleteObject(GlyphFont);
    return Result;
}

void TOpenGLPanel::Create3DFont()
{
    delete DefaultFont3D; // its metrics, its lists, the record
    DefaultFont3D = nullptr;
    DefaultFont3D = Create3DFont(FFont3D_Type, FFont3D_FirstGylph, FFont3D_NumGylph, FFont3D_MaxDeviation,
                                 FFont3D_Extrustion, Font3DFormatWGL);
}

void TOpenGLPanel::Create2DFont()
{
    delete DefaultFont2D;
    DefaultFont2D = nullptr;
    DefaultFont2D = Create2DFont(FFont2D_Type, FFont2D_FirstGylph, FFont2D_NumGylph);
}

// ---- Drawing text -----------------------------------------------------------------------------

void TOpenGLPanel::Draw3DText(OpenGLFont3D* Font, AnsiString Text)
{
    int Count = 0;
    const GLubyte* Bytes = TextBytes(Text, Count);
    if (Font == nullptr || Count == 0 || !AllInFont(Bytes, Count, Font->FirstGlyph, Font->NumGlyphs)) {
        return;
    }
    glPushAttrib(GL_LIST_BIT);
    // The outline lists set their own winding; the caller's is put back after them.
    GLint FrontFace = GL_CCW;
    glGetIntegerv(GL_FRONT_FACE, &FrontFace);
    glListBase(Font->ListBase - static_cast<GLuint>(Font->FirstGlyph));
    glCallLists(Count, GL_UNSIGNED_BYTE, Bytes);
    glFrontFace(static_cast<GLenum>(FrontFace));
    glPopAttrib();
}

void TOpenGLPanel::Draw3DText(AnsiString Text)
{
    Draw3DText(DefaultFont3D, Text);
}

void TOpenGLPanel::Draw2DText(OpenGLFont2D* Font, AnsiString Text)
{
    int Count = 0;
    const GLubyte* Bytes = TextBytes(Text, Count);
    if (Font == nullptr || Count == 0 || !AllInFont(Bytes, Count, Font->FirstGlyph, Font->NumGlyphs)) {
        return;
    }
    glPushAttrib(GL_LIST_BIT);
    glListBase(Font->ListBase - static_cast<GLuint>(Font->FirstGlyph));
    glCallLists(Count, GL_UNSIGNED_BYTE, Bytes);
    glPopAttrib();
}

void TOpenGLPanel::Draw2DText(AnsiString Text)
{
    Draw2DText(DefaultFont2D, Text);
}

// ---- Measuring 3D text ------------------------------------------------------------------------

// Width: the advances of all characters but the last, plus the ink width of the last; height
// likewise; depth: the extrusion. In the em units the outline lists are built in.
void TOpenGLPanel::Get3DTextSize(OpenGLFont3D* Font, AnsiString Text, double* Size)
{
    int Count = 0;
    const GLubyte* Bytes = TextBytes(Text, Count);
    if (Font == nullptr || Size == nullptr || Count == 0) {
        return;
    }
    double Width = 0.0, Height = 0.0;
    const double Depth = Font->Extrusion;
    for (int i = 0; i < Count; ++i) {
        const int Index = GlyphIndex(Bytes[i], Font->FirstGlyph, Font->NumGlyphs);
        if (Index < 0) {
            Size[0] = Size[1] = Size[2] = 0.0;
            return;
        }
        const GLYPHMETRICSFLOAT& Glyph = Font->Metrics[Index];
        if (i + 1 < Count) {
            Width += static_cast<double>(Glyph.gmfCellIncX);
            Height += static_cast<double>(Glyph.gmfCellIncY);
        } else {
            Width += static_cast<double>(Glyph.gmfBlackBoxX);
            Height += static_cast<double>(Glyph.gmfBlackBoxY);
        }
    }
    Size[0] = Width;
    Size[1] = Height;
    Size[2] = Depth;
}

void TOpenGLPanel::Get3DTextSize(AnsiString Text, double* Size)
{
    Get3DTextSize(DefaultFont3D, Text, Size);
}
