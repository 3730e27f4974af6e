// Stands in for ChangeDisplaySettingsA on an X screen, whose mode is fixed while the server runs:
// the request is compared with the screen's current mode and nothing is ever changed.
#include "platform/winapi/DisplaySettings.h"

#include "platform/winapi/Gdi.h"
#include "platform/winapi/User.h"

#include <cstddef>

LONG ChangeDisplaySettingsA(DEVMODEA* mode, DWORD /*flags*/)
{
    if (mode == nullptr) {
        return DISP_CHANGE_SUCCESSFUL;
    }
    if (mode->dmSize < offsetof(DEVMODEA, dmDisplayFlags)) {
        return DISP_CHANGE_BADPARAM;
    }
    HDC screen = GetDC(nullptr);
    if (screen == nullptr) {
        return DISP_CHANGE_FAILED;
    }
    const auto bitsPerPixel = static_cast<DWORD>(GetDeviceCaps(screen, BITSPIXEL));
    const auto width = static_cast<DWORD>(GetDeviceCaps(screen, HORZRES));
    const auto height = static_cast<DWORD>(GetDeviceCaps(screen, VERTRES));
    ReleaseDC(nullptr, screen);
    const bool sameMode = ((mode->dmFields & DM_BITSPERPEL) == 0 || mode->dmBitsPerPel == bitsPerPixel) &&
                          ((mode->dmFields & DM_PELSWIDTH) == 0 || mode->dmPelsWidth == width) &&
                          ((mode->dmFields & DM_PELSHEIGHT) == 0 || mode->dmPelsHeight == height);
    return sameMode ? DISP_CHANGE_SUCCESSFUL : DISP_CHANGE_BADMODE;
}
