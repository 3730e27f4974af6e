/*
 * Converts between AnsiString bytes and QString using the code page of kRow80. Bytes below 0x80
 * and from 0xA0 to 0xFF map to the code point of the same number, and the 0x80 to 0x9F row goes
 * through the table. A byte or character with no counterpart becomes '?'.
 */
#include "platform/vcl/classes/TextCodec.h"

#include <QString>

namespace openglpanel::vcl {

namespace {

// The 0x80-0x9F row of Windows-1252; 0 marks the five unassigned codes.
constexpr char16_t kRow80[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t ToUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0) {
        // An unassigned code in the row is shown as '?' instead of U+0000.
        return kRow80[byte - 0x80] != 0 ? kRow80[byte - 0x80] : u'?';
    }
    return byte;
}

} // namespace

QString ToQString(const AnsiString& text)
{
    QString result;
    result.reserve(text.Length());
    for (unsigned char byte : text.str()) {
        result.append(QChar(ToUnicode(byte)));
    }
    return result;
}

char ToAnsiChar(char16_t character)
{
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) {
        return static_cast<char>(character);
    }
    // Characters outside the directly mapped ranges are looked up in the row table; a match gives
    // 0x80 plus its index.
    for (int i = 0; i < 32; ++i) {
        if (kRow80[i] == character) {
            return static_cast<char>(0x80 + i);
        }
    }
    // 0 signals no byte for the character, which FromQString turns into '?'.
    return 0;
}

AnsiString FromQString(const QString& text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (QChar c : text) {
        const char byte = ToAnsiChar(c.unicode());
        // A real U+0000 ends the text. It has to be tested on the character, because a result byte
        // of 0 also means unmappable.
        if (c.unicode() == 0) {
            break;
        }
        bytes.push_back(byte != 0 ? byte : '?');
    }
    return AnsiString(bytes);
}

} // namespace openglpanel::vcl
