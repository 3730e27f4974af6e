// Stands in for the class library's simple message box: modal, one OK button, captioned with the
// application's title.
#pragma once

#include "platform/vcl/classes/AnsiString.h"

void ShowMessage(const AnsiString& Msg);
