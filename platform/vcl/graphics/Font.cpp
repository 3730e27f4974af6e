#include "platform/vcl/graphics/Font.h"

#include "platform/fonts/WindowsFontAliases.h"
#include "platform/vcl/classes/Properties.h"
#include "platform/vcl/classes/TextCodec.h"
#include "platform/winapi/FontCalls.h"
#include "platform/winapi/WinApi.h"

#include <QFont>

#include <algorithm>
#include <cstring>
#include <limits>

using namespace openglpanel::vcl;

using namespace openglpanel::fonts;

TFont::TFont() = default;

TFont::~TFont()
{
    if (handle != nullptr) {
        DeleteObject(handle);
    }
}

namespace {

const std::vector<const char*> kStyleNames = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};

// Character sets as form files name them.
const std::vector<std::pair<const char*, BYTE>> kCharsets = {
    {"ANSI_CHARSET", 0}, {"DEFAULT_CHARSET", 1}, {"SYMBOL_CHARSET", 2}, {"OEM_CHARSET", 255}};

// Colours as form files name them; others are written as numbers.
const std::vector<std::pair<const char*, TColor>> kColors = {{"clBlack", clBlack},
                                                             {"clWhite", clWhite},
                                                             {"clBtnFace", clBtnFace},
                                                             {"clWindowText", clWindowText},
                                                             {"clWindow", clWindow}};

} // namespace

TStreamValue ColorValue(TColor color)
{
    for (const auto& [n, c] : kColors) {
        if (c == color) {
            return TStreamValue::OfIdentifier(n);
        }
    }
    return TStreamValue::OfInteger(color);
}

TColor ColorFromValue(const TStreamValue& value)
{
    if (value.kind == TStreamValue::Integer) {
        return static_cast<TColor>(value.integer);
    }
    const std::string& identifier = published::ExpectIdentifier(value);
    for (const auto& [n, c] : kColors) {
        if (identifier == n) {
            return c;
        }
    }
    throw EReadError(AnsiString(("unknown colour " + identifier).c_str()));
}

const TPropertyList& TFont::ClassProperties()
{
    static const TPropertyList list = [] {
        TPropertyList l;
        l.Add({"Charset",
               [](TPersistent& o, const TStreamContext&) {
                   const BYTE c = static_cast<TFont&>(o).Charset();
                   for (const auto& [n, v] : kCharsets) {
                       if (v == c) {
                           return TStreamValue::OfIdentifier(n);
                       }
                   }
                   return TStreamValue::OfInteger(c);
               },
               [](TPersistent& o, const TStreamValue& v, const TStreamContext&) {
                   if (v.kind == TStreamValue::Integer) {
                       static_cast<TFont&>(o).SetCharset(static_cast<BYTE>(v.integer));
                       return;
                   }
                   for (const auto& [n, c] : kCharsets) {
                       if (published::ExpectIdentifier(v) == n) {
                           static_cast<TFont&>(o).SetCharset(c);
                           return;
                       }
                   }
                   throw EReadError("unknown character set");
               },
               [](TPersistent&, const TStreamContext&) { return true; },
               {}});
        l.Add(
            {"Color",
             [](TPersistent& o, const TStreamContext&) { return ColorValue(static_cast<TFont&>(o).Color()); },
             [](TPersistent& o, const TStreamValue& v, const TStreamContext&) {
                 static_cast<TFont&>(o).SetColor(ColorFromValue(v));
             },
             [](TPersistent&, const TStreamContext&) { return true; },
             {}});
        l.Add(published::Integer<TFont>(
            "Height", [](TFont& f) { return f.Height(); },
            [](TFont& f, long long v) { f.SetHeight(static_cast<int>(v)); }, std::nullopt));
        l.Add(published::String<TFont>(
            "Name", [](TFont& f) { return f.Name(); }, [](TFont& f, const AnsiString& v) { f.SetName(v); },
            std::nullopt));
        l.Add(published::Set<TFont>(
            "Style", kStyleNames, [](TFont& f) { return f.Style(); },
            [](TFont& f, std::uint32_t v) { f.SetStyle(v); }, 0xFFFFFFFFu)); // always written
        return l;
    }();
    return list;
}

void TFont::Assign(const TPersistent& source)
{
    if (const auto* font = dynamic_cast<const TFont*>(&source)) {
        name = font->name;
        height = font->height;
        style = font->style;
        charset = font->charset;
        color = font->color;
        Changed();
        return;
    }
    TPersistent::Assign(source);
}

void TFont::SetName(const AnsiString& value)
{
    name = value;
    Changed();
}

void TFont::SetHeight(int value)
{
    height = value;
    Changed();
}

void TFont::SetStyle(TFontStyles value)
{
    style = value;
    Changed();
}

void TFont::SetCharset(BYTE value)
{
    charset = value;
    Changed();
}

void TFont::SetColor(TColor value)
{
    color = value;
    Changed();
}

void TFont::Changed()
{
    if (handle != nullptr) {
        DeleteObject(handle);
        handle = nullptr;
    }
    if (OnChange) {
        OnChange();
    }
}

LOGFONTA TFont::LogFont() const
{
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWeight = (style & FontStyle(fsBold)) != 0 ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (style & FontStyle(fsItalic)) != 0 ? 1 : 0;
    lf.lfUnderline = (style & FontStyle(fsUnderline)) != 0 ? 1 : 0;
    lf.lfStrikeOut = (style & FontStyle(fsStrikeOut)) != 0 ? 1 : 0;
    lf.lfCharSet = charset;
    std::strncpy(lf.lfFaceName, name.c_str(), LF_FACESIZE - 1);
    return lf;
}

HFONT TFont::Handle()
{
    if (handle == nullptr) {
        const LOGFONTA lf = LogFont();
        handle = CreateFontIndirectA(&lf);
    }
    return handle;
}

// MS Sans Serif is a bitmap face; below 13 pixels Windows draws its 8-point strike, whose
// characters are on average 2.8 % narrower than those of Liberation Sans, the face fontconfig is
// taught to give for it (WindowsFontAliases.h). Its larger strikes are as wide as Liberation Sans.
// The dialog names that Windows maps to it take the same width. The size is in the toolkit's
// pixels, so that a scaled screen keeps the one-times widths.
int WindowsFaceStretch(const AnsiString& name, int qtPixelSize)
{
    const bool bitmapSansSerif =
        name == "MS Sans Serif" || name == "Microsoft Sans Serif" || name == "MS Shell Dlg";
    return bitmapSansSerif && qtPixelSize < 13 ? 97 : QFont::Unstretched;
}

// Negative heights are character heights in pixels, which Qt calls the pixel size; positive ones
// are cell heights, a little larger than the character height.
QFont TFont::ToQFont() const
{
    InstallWindowsFontAliases(); // before the toolkit resolves the name, even without Initialize
    QFont font(ToQString(name));
    const long long cell = height; // so that neither the negation nor the product overflows
    const long long pixels = height < 0 ? -cell : cell * 4 / 5;
    const int pixelSize = static_cast<int>(std::clamp<long long>(pixels, 1, std::numeric_limits<int>::max()));
    font.setPixelSize(pixelSize);
    font.setStretch(WindowsFaceStretch(name, pixelSize));
    font.setBold((style & FontStyle(fsBold)) != 0);
    font.setItalic((style & FontStyle(fsItalic)) != 0);
    font.setUnderline((style & FontStyle(fsUnderline)) != 0);
    font.setStrikeOut((style & FontStyle(fsStrikeOut)) != 0);
    return font;
}
