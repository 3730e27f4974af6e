/*
 * Computes a test picture from pixel coordinates alone and writes it into a window, so that a test
 * reading the window back can recompute what each pixel should hold. KnownPictureColour gives the
 * 8-bit colour, KnownPicturePixel packs it for the window's depth, and KnownPictureShown gives the
 * colour that reading that pixel back yields. DrawKnownPicture checks the window's visual, fills
 * an XImage with KnownPicturePixel values and puts it over the whole window.
 */
#include "tests/support/KnownPicture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>

std::uint32_t KnownPictureColour(int x, int y)
{
    // At (2, 5): red 2*4+1 = 9, green 5*6+2 = 32, blue (2^5)*3+3 = 24, giving 0x092018; the masks
    // wrap a channel past 255, so x = 64 gives red 257 & 0xFF = 1.
    const auto red = static_cast<std::uint32_t>(x * 4 + 1) & 0xFFu;
    const auto green = static_cast<std::uint32_t>(y * 6 + 2) & 0xFFu;
    const auto blue = static_cast<std::uint32_t>((x ^ y) * 3 + 3) & 0xFFu;
    return red << 16 | green << 8 | blue;
}

std::uint32_t KnownPicturePixel(int x, int y, int depth)
{
    const std::uint32_t colour = KnownPictureColour(x, y);
    if (depth != 16) {
        return colour;
    }
    // Keeps the top 5, 6 and 5 bits of red, green and blue: 0x092018 becomes red 1, green 8, blue
    // 3, that is 0x0903.
    return (colour >> 19 & 0x1Fu) << 11 | (colour >> 10 & 0x3Fu) << 5 | (colour >> 3 & 0x1Fu);
}

std::uint32_t KnownPictureShown(int x, int y, int depth)
{
    if (depth != 16) {
        return KnownPictureColour(x, y);
    }
    const std::uint32_t pixel = KnownPicturePixel(x, y, depth);
    const std::uint32_t red = pixel >> 11, green = pixel >> 5 & 0x3Fu, blue = pixel & 0x1Fu;
    // Pixel 0x0903 widens to red 8, green 32, blue 24, that is 0x082018, not the 0x092018 that was
    // drawn.
    return (red << 3 | red >> 2) << 16 | (green << 2 | green >> 4) << 8 | (blue << 3 | blue >> 2);
}

bool DrawKnownPicture(_XDisplay* display, unsigned long window)
{
    XWindowAttributes attributes{};
    // Only a TrueColor visual lets a pixel value be computed from the channels alone.
    if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.visual->c_class != TrueColor) {
        return false;
    }
    const int depth = attributes.depth;
    const bool known = (depth == 24 && attributes.visual->red_mask == 0xFF0000) ||
                       (depth == 16 && attributes.visual->red_mask == 0xF800 &&
                        attributes.visual->green_mask == 0x07E0 && attributes.visual->blue_mask == 0x001F);
    if (!known) {
        return false;
    }
    const int width = attributes.width;
    const int height = attributes.height;
    // With no data and bytes_per_line 0, Xlib works out the row length with 32-bit padding, and
    // the buffer is then allocated from it; XDestroyImage frees that buffer along with the image.
    XImage* image = XCreateImage(display, attributes.visual, static_cast<unsigned>(depth), ZPixmap, 0,
                                 nullptr, static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
    image->data = static_cast<char*>(std::malloc(static_cast<std::size_t>(image->bytes_per_line) * height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // XPutPixel packs each value by the image's depth and byte order.
            XPutPixel(image, x, y, KnownPicturePixel(x, y, depth));
        }
    }
    GC gc = XCreateGC(display, window, 0, nullptr);
    XPutImage(display, window, gc, image, 0, 0, 0, 0, static_cast<unsigned>(width),
              static_cast<unsigned>(height));
    XFreeGC(display, gc);
    XDestroyImage(image);
    // XSync returns only after the server has handled the XPutImage.
    XSync(display, False);
    return true;
}
