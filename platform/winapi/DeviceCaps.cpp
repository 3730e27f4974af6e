// Stands in for GetDeviceCaps. Window and screen DCs describe the X screen the DC is on; a page's
// DC hands the call to its page.
#include "platform/winapi/CallEntry.h"
#include "platform/winapi/ClassLibraryBridge.h"
#include "platform/winapi/Gdi.h"
#include "platform/winapi/HandleRegistry.h"
#include "platform/winapi/LastError.h"

#include <X11/Xlib.h>

using namespace openglpanel::winapi;

namespace {

// Bits per pixel of the ZPixmap format X uses for the screen's root depth (what a pixel takes in
// memory: 32 for depth 24, 16 for depth 15 or 16).
int ScreenBitsPerPixel(Display* display, int screen)
{
    const int depth = DefaultDepth(display, screen);
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    int bits = depth;
    for (int i = 0; i < count; ++i) {
        if (formats[i].depth == depth) {
            bits = formats[i].bits_per_pixel;
        }
    }
    if (formats != nullptr) {
        XFree(formats);
    }
    return bits;
}

int ScreenCaps(const DeviceContext& dc, int index)
{
    auto* display = reinterpret_cast<Display*>(dc.display);
    if (display == nullptr) {
        return 0;
    }
    switch (index) {
    case HORZSIZE:
        return DisplayWidthMM(display, dc.screen);
    case VERTSIZE:
        return DisplayHeightMM(display, dc.screen);
    case HORZRES:
        return DisplayWidth(display, dc.screen);
    case VERTRES:
        return DisplayHeight(display, dc.screen);
    case BITSPIXEL:
        return ScreenBitsPerPixel(display, dc.screen);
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
