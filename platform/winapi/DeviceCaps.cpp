// Stands in for GetDeviceCaps. Window and screen DCs describe the screen the DC is on, as the
// window system answers for it; a page's DC hands the call to its page.
#include "platform/winapi/CallEntry.h"
#include "platform/winapi/ClassLibraryBridge.h"
#include "platform/winapi/Gdi.h"
#include "platform/winapi/HandleRegistry.h"
#include "platform/winapi/LastError.h"
#include "platform/winapi/WindowSystemInUse.h"

using namespace openglpanel::winapi;

namespace {

int ScreenCaps(const DeviceContext& dc, int index)
{
    const openglpanel::wintypes::ScreenMetrics screen = WindowSystemInUse().Screen(dc);
    switch (index) {
    case HORZSIZE:
        return screen.widthMM;
    case VERTSIZE:
        return screen.heightMM;
    case HORZRES:
        return screen.width;
    case VERTRES:
        return screen.height;
    case BITSPIXEL:
        return screen.bitsPerPixel;
    case PLANES:
        return 1;
    case LOGPIXELSX:
    case LOGPIXELSY:
        return 96;
    default:
        return 0;
    }
}

} // namespace

int GetDeviceCaps(HDC dc, int index)
{
    const CallEntry call("GetDeviceCaps");
    if (call.Refused()) {
        return 0;
    }
    if (!HandleRegistry::Instance().deviceContexts.Contains(dc)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return dc->page != nullptr ? dc->page->DeviceCaps(index) : ScreenCaps(*dc, index);
}
