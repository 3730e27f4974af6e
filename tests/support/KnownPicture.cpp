#include "tests/support/KnownPicture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>

std::uint32_t KnownPictureColour(int x, int y)
{
    const auto red = static_cast<std::uint32_t>(x * 4 + 1) & 0xFFu;
    const auto green = static_cast<std::uint32_t>(y * 6 + 2) & 0xFFu;
    const auto blue = static_cast<std::uint32_t>((x ^ y) * 3 + 3) & 0xFFu;
    return red << 16 | green << 8 | blue;
}

bool DrawKnownPicture(_XDisplay* display, unsigned long window)
{
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.depth != 24 ||
        attributes.visual->c_class != TrueColor || attributes.visual->red_mask != 0xFF0000) {
        return false;
    }
    const int width = attributes.width;
    const int height = attributes.height;
    XImage* image = XCreateImage(display, attributes.visual, 24, ZPixmap, 0, nullptr,
                                 static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
    image->data = static_cast<char*>(std::malloc(static_cast<std::size_t>(image->bytes_per_line) * height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            XPutPixel(image, x, y, KnownPictureColour(x, y));
        }
    }
    GC gc = XCreateGC(display, window, 0, nullptr);
    XPutImage(display, window, gc, image, 0, 0, 0, 0, static_cast<unsigned>(width),
              static_cast<unsigned>(height));
    XFreeGC(display, gc);
    XDestroyImage(image);
    XSync(display, False);
    return true;
}
