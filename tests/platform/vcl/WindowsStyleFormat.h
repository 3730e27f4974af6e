// The pixel format a Windows program asks for on its own window: double-buffered RGBA with
// 24 colour bits, chosen and set on the window's DC.
#pragma once

#include "platform/winapi/WinApi.h"

inline BOOL SetWindowsStyleFormat(HDC dc)
{
    PIXELFORMATDESCRIPTOR request{};
    request.nSize = sizeof(request);
    request.nVersion = 1;
    request.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    request.iPixelType = PFD_TYPE_RGBA;
    request.cColorBits = 24;
    return SetPixelFormat(dc, ChoosePixelFormat(dc, &request), &request);
}
