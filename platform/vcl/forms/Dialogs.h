// Stands in for the class library's simple message box: modal, one OK button, captioned with the
// application's title.
#pragma once

#include "platform/vcl/classes/AnsiString.h"
#include "platform/wintypes/Export.h"

OPENGLPANEL_API void ShowMessage(const AnsiString& Msg);
