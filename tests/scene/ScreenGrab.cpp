/*
 * Reads a rectangle of the root window into packed RGB bytes through Qt's X connection. The
 * rectangle is first clipped to the screen. Both connections are synced first, so the image holds
 * what the drawing connection sent.
 */
#include "tests/scene/ScreenGrab.h"

#include <QGuiApplication>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>

ScreenGrab GrabScreen(_XDisplay* drawnOn, int left, int top, int width, int height)
{
    ScreenGrab grab;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11->display();
    const int screen = DefaultScreen(display);
    // Clipping, for example left -10 and width 100 on a 1280-pixel screen, gives left 0 and width
    // min(90, 1280) - 0 = 90.
    grab.left = std::max(left, 0);
    grab.top = std::max(top, 0);
    grab.width = std::min(left + width, DisplayWidth(display, screen)) - grab.left;
    grab.height = std::min(top + height, DisplayHeight(display, screen)) - grab.top;
    // A rectangle wholly off the screen gives an empty grab with zero size and no bytes.
    if (grab.width <= 0 || grab.height <= 0) {
        return {};
    }
    // Once the server has answered on the drawing connection it has drawn what came before, and
    // this connection's request comes after.
    XSync(drawnOn, False);
    // Syncing this connection too ensures the read request follows the drawing connection's sync.
    XSync(display, False);
    XImage* image =
        XGetImage(display, RootWindow(display, screen), grab.left, grab.top,
                  static_cast<unsigned>(grab.width), static_cast<unsigned>(grab.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return {};
    }
    grab.rgb.resize(static_cast<std::size_t>(grab.width) * grab.height * 3);
    unsigned char* out = grab.rgb.data();
    for (int y = 0; y < grab.height; ++y) {
        for (int x = 0; x < grab.width; ++x) {
            // Each channel is masked and shifted down by its mask's lowest set bit; a red mask of
            // 0xFF0000, for example, is shifted by 16.
            const unsigned long pixel = XGetPixel(image, x, y);
            *out++ = static_cast<unsigned char>((pixel & image->red_mask) >> __builtin_ctzl(image->red_mask));
            *out++ =
                static_cast<unsigned char>((pixel & image->green_mask) >> __builtin_ctzl(image->green_mask));
            *out++ =
                static_cast<unsigned char>((pixel & image->blue_mask) >> __builtin_ctzl(image->blue_mask));
        }
    }
    // The X image is freed only after every pixel has been copied out.
    XDestroyImage(image);
    return grab;
}
