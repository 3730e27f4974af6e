// Windows-1252 <-> Unicode, for the 8-bit text of the class library shown through Qt.
#pragma once

#include "platform/vcl/classes/AnsiString.h"

class QString;

namespace openglpanel::vcl {

QString ToQString(const AnsiString& text);
// Characters that Windows-1252 cannot hold become '?'.
AnsiString FromQString(const QString& text);
// One Windows-1252 byte for a typed character, 0 when it has none.
char ToAnsiChar(char16_t character);

} // namespace openglpanel::vcl
