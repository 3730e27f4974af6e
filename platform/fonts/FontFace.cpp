// Opens the FreeType face that fontconfig matches for a logical font and sizes it in pixels as
// GDI sizes a LOGFONTA; one FreeType library per thread behind the faces.
#include "platform/fonts/FontFace.h"

#include "platform/fonts/FontCodePage.h"
#include "platform/fonts/FontMatch.h"

#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace openglpanel::fonts {

// One FreeType library per thread, kept for the thread's life; each face holds a share of it,
// so that a face still open when its thread ends never outlives its library.
class FreeTypeLibrary {
public:
    static std::shared_ptr<FreeTypeLibrary> OfThisThread()
    {
        thread_local std::shared_ptr<FreeTypeLibrary> kept;
        if (!kept) {
            FT_Library handle = nullptr;
            if (FT_Init_FreeType(&handle) != 0)
                return nullptr;
            kept = std::make_shared<FreeTypeLibrary>(handle);
        }
        return kept;
    }
    explicit FreeTypeLibrary(FT_Library handle) : handle(handle) {}
    ~FreeTypeLibrary() { FT_Done_FreeType(handle); }
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;

    FT_Library handle;
};

std::unique_ptr<FontFace> FontFace::Open(const LOGFONTA& logFont)
{
    auto file = MatchFontFace(logFont);
    if (!file)
        return nullptr;
    auto library = FreeTypeLibrary::OfThisThread();
    if (!library)
        return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library->handle, file->path.c_str(), file->index, &face) != 0)
        return nullptr;
    std::unique_ptr<FontFace> opened(new FontFace(std::move(library), face));
    if (!FT_IS_SCALABLE(face))
        return nullptr;
    opened->pixelEm = PixelEmForHeight(logFont.lfHeight, face);
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(opened->pixelEm)) != 0)
        return nullptr;
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
        // Symbol fonts keep their 8-bit codes in the private area from 0xF000, as on Windows.
        if (FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL) != 0)
            return nullptr;
        opened->symbolEncoding = true;
    }
    return opened;
}

FontFace::FontFace(std::shared_ptr<FreeTypeLibrary> library, FT_Face face)
    : library(std::move(library)), face(face)
{
}

FontFace::~FontFace()
{
    FT_Done_Face(face);
}

FT_UInt FontFace::GlyphIndex(unsigned ansiCode) const
{
    if (symbolEncoding)
        return FT_Get_Char_Index(face, 0xF000u | (ansiCode & 0xFFu));
    return FT_Get_Char_Index(face, UnicodeFromAnsiCode(ansiCode));
}

int PixelEmForHeight(LONG lfHeight, FT_Face face)
{
    if (lfHeight == 0)
        return defaultPixelEm;
    if (lfHeight < 0)
        return static_cast<int>(std::min(std::labs(static_cast<long>(lfHeight)), 0xFFFFL));
    // GDI's cell height is the OS/2 table's Windows ascent plus descent; fonts without one use
    // the horizontal header's.
    double cell = static_cast<double>(face->ascender - face->descender);
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        os2 != nullptr && os2->version != 0xFFFFu && os2->usWinAscent + os2->usWinDescent > 0)
        cell = static_cast<double>(os2->usWinAscent) + os2->usWinDescent;
    if (cell <= 0)
        cell = face->units_per_EM;
    return static_cast<int>(
        std::clamp(std::lround(lfHeight * double(face->units_per_EM) / cell), 1L, 0xFFFFL));
}

} // namespace openglpanel::fonts
