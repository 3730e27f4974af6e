// The font mapper over fontconfig: a LOGFONTA's face name, weight and slant become a pattern,
// and the best match gives the font file and face index to open.
#include "platform/fonts/FontMatch.h"

#include "platform/fonts/FontCodePage.h"
#include "platform/fonts/WindowsFontAliases.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace openglpanel::fonts {

namespace {

// Lets each early return below destroy the pattern it owns, whichever step fails.
struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPointer = std::unique_ptr<FcPattern, PatternDeleter>;

std::string StringOf(FcPattern* pattern, const char* object)
{
    FcChar8* value = nullptr;
    // Gives an empty string when the match lacks the object or it is not a string.
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || value == nullptr)
        return {};
    // The string belongs to the pattern, so it is copied into a std::string before the pattern is
    // destroyed.
    return reinterpret_cast<const char*>(value);
}

} // namespace

std::optional<FontFaceFile> MatchFontFace(const LOGFONTA& logFont)
{
    if (!FcInit())
        return std::nullopt;
    // The aliases must be loaded before FcConfigSubstitute runs; its result is not checked, so
    // matching goes on even without them.
    InstallWindowsFontAliases();
    PatternPointer pattern(FcPatternCreate());
    if (!pattern)
        return std::nullopt;

    // LF_FACESIZE bounds the read when the name array holds no NUL.
    std::string family = Utf8FromAnsiText(logFont.lfFaceName, LF_FACESIZE);
    if (family.empty())
        family = "sans-serif";
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // GDI draws anything from 600 up with the bold face.
    FcPatternAddInteger(pattern.get(), FC_WEIGHT,
                        logFont.lfWeight >= 600 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, logFont.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Only scalable outline faces are asked for, since FontFace::Open rejects any face that is not
    // scalable.
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue);
    // The configuration's rules, the aliases among them, are applied first; FcDefaultSubstitute
    // then fills fields left unset, and fontconfig wants both before FcFontMatch.
    if (!FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern))
        return std::nullopt;
    FcDefaultSubstitute(pattern.get());

    FcResult result = FcResultNoMatch;
    PatternPointer match(FcFontMatch(nullptr, pattern.get(), &result));
    if (!match || result != FcResultMatch)
        return std::nullopt;

    FontFaceFile face;
    face.path = StringOf(match.get(), FC_FILE);
    if (face.path.empty())
        return std::nullopt;
    // The result is not checked: a match without an index keeps the default 0.
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &face.index);
    face.family = StringOf(match.get(), FC_FAMILY);
    face.style = StringOf(match.get(), FC_STYLE);
    return face;
}

} // namespace openglpanel::fonts
