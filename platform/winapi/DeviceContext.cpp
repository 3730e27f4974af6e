// Stands in for GetDC/ReleaseDC: windows have a private DC (CS_OWNDC) made when the window is
// attached; GetDC(nullptr) makes a screen DC, freed by ReleaseDC. No common or class DCs, no
// GetWindowDC, no clipping regions.
#include "platform/winapi/DeviceContext.h"

#include "platform/winapi/CallEntry.h"
#include "platform/winapi/HandleRegistry.h"
#include "platform/winapi/LastError.h"
#include "platform/winapi/Palette.h"
#include "platform/winapi/User.h"
#include "platform/winapi/WindowSystemInUse.h"

using namespace openglpanel::winapi;

namespace openglpanel::winapi {

HDC CreateDeviceContext(WindowRecord* window, XDisplay* display, int screen)
{
    auto dc = std::make_unique<DeviceContext>();
    dc->window = window;
    dc->display = display;
    dc->screen = screen;
    dc->palette = StockDefaultPalette();
    return HandleRegistry::Instance().deviceContexts.Add(std::move(dc));
}

void DestroyDeviceContext(HDC dc)
{
    // Objects selected into it are only referred to; they live on.
    HandleRegistry::Instance().deviceContexts.Remove(dc);
}

} // namespace openglpanel::winapi

HDC GetDC(HWND window)
{
    const CallEntry call("GetDC");
    if (call.Refused()) {
        return nullptr;
    }
    HandleRegistry& registry = HandleRegistry::Instance();
    if (window != nullptr) {
        if (!registry.windows.Contains(window)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        return window->ownDC;
    }
    DeviceContext screen;
    if (!WindowSystemInUse().RecordScreen(screen)) {
        SetLastError(ERROR_DC_NOT_FOUND);
        return nullptr;
    }
    return CreateDeviceContext(nullptr, screen.display, screen.screen);
}

int ReleaseDC(HWND window, HDC dc)
{
    const CallEntry call("ReleaseDC");
    if (call.Refused()) {
        return 0;
    }
    HandleRegistry& registry = HandleRegistry::Instance();
    if (!registry.deviceContexts.Contains(dc)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    if (window == nullptr && dc->window == nullptr) {
        DestroyDeviceContext(dc);
        return 1;
    }
    if (window != nullptr && registry.windows.Contains(window) && window->ownDC == dc) {
        return 1; // a private DC stays with its window
    }
    SetLastError(ERROR_DC_NOT_FOUND);
    return 0;
}
