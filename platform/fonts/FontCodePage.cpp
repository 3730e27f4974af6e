// Windows-1252 to Unicode for the fonts: the table of the codes where it departs from Latin-1,
// and face names turned into UTF-8 for fontconfig.
#include "platform/fonts/FontCodePage.h"

namespace openglpanel::fonts {

namespace {

// 0x80..0x9F, where Windows-1252 departs from Latin-1; the five unassigned codes map to
// themselves as Windows does.
constexpr char32_t windows1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                          0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                          0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                          0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

char32_t UnicodeFromAnsiCode(unsigned code)
{
    if (code >= 0x80 && code <= 0x9F)
        return windows1252High[code - 0x80];
    return code;
}

std::string Utf8FromAnsiText(const char* text, std::size_t maxLength)
{
    std::string utf8;
    for (std::size_t i = 0; i < maxLength && text[i] != '\0'; ++i)
        AppendUtf8(utf8, UnicodeFromAnsiCode(static_cast<unsigned char>(text[i])));
    return utf8;
}

} // namespace openglpanel::fonts
