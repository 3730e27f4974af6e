// Stands in for InvalidateRect: asks the toolkit to repaint the window through the callback given
// at attach time. Update regions are not kept: the whole window is repainted, erasing or not.
#include "platform/winapi/CallEntry.h"
#include "platform/winapi/HandleRegistry.h"
#include "platform/winapi/LastError.h"
#include "platform/winapi/User.h"

using namespace openglpanel::winapi;

BOOL InvalidateRect(HWND window, const void* /*rect*/, BOOL /*erase*/)
{
    const CallEntry call("InvalidateRect");
    if (call.Refused()) {
        return FALSE;
    }
    HandleRegistry& registry = HandleRegistry::Instance();
    if (window == nullptr) {
        for (WindowRecord* each : registry.windows.All()) {
            if (each->invalidate) {
                each->invalidate();
            }
        }
        return TRUE;
    }
    if (!registry.windows.Contains(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (window->invalidate) {
        window->invalidate();
    }
    return TRUE;
}
