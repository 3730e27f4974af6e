// The GDI font mapper's part, done by fontconfig: a LOGFONTA's face name, weight and slant give
// the font file to open. Unknown names fall back to fontconfig's default sans face, as GDI
// substitutes a face of its own; "Arial" finds its metric-compatible twin.
#pragma once

#include "platform/wintypes/WinTypes.h"

#include <optional>
#include <string>

namespace openglpanel::fonts {

struct FontFaceFile {
    std::string path;
    int index = 0;      // face within a collection file
    std::string family; // as fontconfig names the face it chose
    std::string style;
};

std::optional<FontFaceFile> MatchFontFace(const LOGFONTA& logFont);

} // namespace openglpanel::fonts
