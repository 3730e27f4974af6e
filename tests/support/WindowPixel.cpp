// Kept apart from the Qt headers, which Xlib's macros would break.
#include "tests/support/WindowPixel.h"

#include "platform/winapi/ClassLibraryBridge.h"
#include "platform/wintypes/Records.h"
#include "tests/support/XServerFixture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

std::vector<int> WindowPixel(HWND window, int x, int y)
{
    if (window->display == nullptr) {
        // On Wayland no client can read another's window: the panel's own read-back of the last
        // frame it drew.
        std::uint32_t pixel = 0;
        if (openglpanel::winapi::ReadWindowPixels(window->ownDC, x, y, 1, 1, &pixel, 1) == FALSE) {
            return {};
        }
        return {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
                static_cast<int>(pixel & 0xFF)};
    }
    static Display* display = OpenTestDisplay();
    // The picture was sent on the window's GL connection: once the server has answered there, it
    // has drawn it, and this connection's request comes after.
    XSync(window->display, False);
    XImage* image = XGetImage(display, window->glWindow, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return {};
    }
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
            static_cast<int>(pixel & 0xFF)};
}
