// An open FreeType face for a logical font, sized in pixels as GDI sizes a LOGFONTA. Faces are
// opened for one glyph-building call and closed after it; the FreeType library behind them is
// kept per thread, since FreeType wants one library per thread that opens faces.
#pragma once

#include "platform/wintypes/WinTypes.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>

namespace openglpanel::fonts {

class FreeTypeLibrary;

class FontFace {
public:
    // Null when fontconfig knows no scalable face or FreeType cannot open it.
    static std::unique_ptr<FontFace> Open(const LOGFONTA& logFont);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    FT_Face Face() const { return face; }
    // The em square in pixels at which bitmaps are rendered.
    int PixelEm() const { return pixelEm; }
    // The glyph of an 8-bit character code (Windows-1252), or 0 (the missing glyph).
    FT_UInt GlyphIndex(unsigned ansiCode) const;

private:
    FontFace(std::shared_ptr<FreeTypeLibrary> library, FT_Face face);

    std::shared_ptr<FreeTypeLibrary> library; // outlives the face
    FT_Face face = nullptr;
    int pixelEm = 0;
    bool symbolEncoding = false;
};

// The em size in pixels for lfHeight: a negative height is the character height (the em), a
// positive one the cell height (the face's Windows ascent plus descent), 0 the default; at most
// 65535 pixels, FreeType's limit.
int PixelEmForHeight(LONG lfHeight, FT_Face face);
constexpr int defaultPixelEm = 12;

} // namespace openglpanel::fonts
