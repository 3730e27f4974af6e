/*
 * Shows a message box titled with the application's title, with one OK button.
 */
#include "platform/vcl/Dialogs.h"

#include "platform/vcl/Application.h"
#include "platform/winapi/WinApi.h"

void ShowMessage(const AnsiString& Msg)
{
    MessageBoxA(nullptr, Msg.c_str(), Application->Title().c_str(), MB_OK);
}
