/*
 * Shows Msg in a modal message box with one OK button, captioned with the application's title.
 */
#include "platform/vcl/forms/Dialogs.h"

#include "platform/vcl/forms/Application.h"
#include "platform/winapi/WinApi.h"

void ShowMessage(const AnsiString& Msg)
{
    MessageBoxA(nullptr, Msg.c_str(), Application->Title().c_str(), MB_OK);
}
