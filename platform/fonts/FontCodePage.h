// The fonts' ANSI character set: Windows-1252 codes mapped to Unicode, for looking glyphs up and
// for face names. Codes above 0xFF (never produced by 8-bit text) are taken as Unicode already.
#pragma once

#include <string>

namespace openglpanel::fonts {

char32_t UnicodeFromAnsiCode(unsigned code);
// Face names are 8-bit Windows text; fontconfig wants UTF-8. Reads up to maxLength bytes or a NUL.
std::string Utf8FromAnsiText(const char* text, std::size_t maxLength);

} // namespace openglpanel::fonts
