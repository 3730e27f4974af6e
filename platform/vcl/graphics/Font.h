// Stands in for the class library's TFont: name, height (negative: character height, positive:
// cell height), style, character set and colour, and a GDI font handle made from them.
#pragma once

#include "platform/vcl/classes/Component.h"
#include "platform/vcl/graphics/Graphics.h"
#include "platform/wintypes/WinTypes.h"

#include <functional>

class QFont;

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = unsigned; // bit n for member n of TFontStyle
constexpr TFontStyles FontStyle(TFontStyle style)
{
    return 1u << style;
}

class OPENGLPANEL_API TFont : public TPersistent {
public:
    TFont();
    ~TFont() override;
    TFont(const TFont&) = delete;
    TFont& operator=(const TFont&) = delete;

    const char* ClassName() const override { return "TFont"; }
    static const TPropertyList& ClassProperties();
    const TPropertyList& PublishedProperties() const override { return ClassProperties(); }
    void Assign(const TPersistent& source) override;

    const AnsiString& Name() const { return name; }
    void SetName(const AnsiString& value);
    int Height() const { return height; }
    void SetHeight(int value);
    TFontStyles Style() const { return style; }
    void SetStyle(TFontStyles value);
    BYTE Charset() const { return charset; }
    void SetCharset(BYTE value);
    TColor Color() const { return color; }
    void SetColor(TColor value);

    // The GDI font of the current attributes; made on first use, owned by this object.
    HFONT Handle();
    LOGFONTA LogFont() const;
    QFont ToQFont() const;

    // Called after any attribute changed (a control refreshes its look).
    std::function<void()> OnChange;

private:
    void Changed();

    AnsiString name = "MS Sans Serif";
    int height = -11;
    TFontStyles style = 0;
    BYTE charset = DEFAULT_CHARSET;
    TColor color = clWindowText;
    HFONT handle = nullptr;
};

struct TStreamValue;
// Colours in form files: the clXxx names where there is one, else the number.
OPENGLPANEL_API TStreamValue ColorValue(TColor color);
OPENGLPANEL_API TColor ColorFromValue(const TStreamValue& value);

// How wide the toolkit draws a Windows face at a pixel size of its own (QFont's stretch): MS Sans
// Serif keeps the widths of its bitmap strikes.
OPENGLPANEL_API int WindowsFaceStretch(const AnsiString& name, int qtPixelSize);
