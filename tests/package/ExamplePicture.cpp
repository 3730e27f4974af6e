// Checks the picture of the panel example as a user sees it: finds its top-level window by title on
// the test X server and reads the screen under it until the picture holds the dark background, the
// white title at the top, the yellow word below and the three corners of the coloured triangle.
// Usage: package_example_picture <window title>; fails after twenty seconds without that picture.
#include "tests/support/XServerFixture.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

struct Rgb {
    int r, g, b;
};

// How many pixels of each kind a capture holds; the thresholds are in Matches.
struct PictureCounts {
    long total = 0;
    long background = 0;  // the example's clear colour, (20, 26, 41)
    long titleWhite = 0;  // in the top fifth
    long wordYellow = 0;  // in the lower half
    long triangleRed = 0; // the triangle's three corners
    long triangleGreen = 0;
    long triangleBlue = 0;

    bool Matches() const
    {
        return background * 10 >= total * 4 && titleWhite >= 30 && wordYellow >= 100 && triangleRed >= 10 &&
               triangleGreen >= 10 && triangleBlue >= 10;
    }
};

bool Near(int value, int target)
{
    return std::abs(value - target) <= 12;
}

std::string PropertyText(Display* display, Window window, Atom property)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(display, window, property, 0, 256, False, AnyPropertyType, &type, &format, &count,
                           &remaining, &data) == Success &&
        data != nullptr) {
        if (format == 8) {
            text.assign(reinterpret_cast<const char*>(data), count);
        }
        XFree(data);
    }
    return text;
}

// The top-level window with the given title (WM_NAME or _NET_WM_NAME), or 0.
Window FindWindow(Display* display, const std::string& title)
{
    const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    for (unsigned long window : ChildWindowsOf(display, DefaultRootWindow(display))) {
        if (PropertyText(display, window, XA_WM_NAME) == title ||
            PropertyText(display, window, netWmName) == title) {
            return window;
        }
    }
    return 0;
}

// Counts the kinds of pixel on the screen under the window; false while it is not shown.
bool Capture(Display* display, Window window, PictureCounts& counts)
{
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable) {
        return false;
    }
    const Window root = DefaultRootWindow(display);
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child);
    // Only what lies on the screen can be read.
    const int left = std::max(x, 0), top = std::max(y, 0);
    const int right = std::min(x + attributes.width, DisplayWidth(display, DefaultScreen(display)));
    const int bottom = std::min(y + attributes.height, DisplayHeight(display, DefaultScreen(display)));
    if (right <= left || bottom <= top) {
        return false;
    }
    XImage* image = XGetImage(display, root, left, top, static_cast<unsigned>(right - left),
                              static_cast<unsigned>(bottom - top), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    counts = {};
    const int width = right - left, height = bottom - top;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const unsigned long pixel = XGetPixel(image, column, row);
            const Rgb c{static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
                        static_cast<int>(pixel & 0xFF)};
            ++counts.total;
            if (Near(c.r, 20) && Near(c.g, 26) && Near(c.b, 41)) {
                ++counts.background;
            } else if (c.r >= 200 && c.g >= 200 && c.b >= 200) {
                counts.titleWhite += row < height / 5 ? 1 : 0;
            } else if (c.r >= 120 && c.g >= 80 && c.b <= 100 && c.r - c.b >= 80) {
                counts.wordYellow += row >= height / 2 ? 1 : 0;
            } else if (c.r >= 150 && c.g <= 90 && c.b <= 90) {
                ++counts.triangleRed;
            } else if (c.g >= 150 && c.r <= 90 && c.b <= 90) {
                ++counts.triangleGreen;
            } else if (c.b >= 150 && c.r <= 90 && c.g <= 90) {
                ++counts.triangleBlue;
            }
        }
    }
    XDestroyImage(image);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <window title>\n", argv[0]);
        return 2;
    }
    Display* display = OpenTestDisplay();
    if (display == nullptr) {
        std::fprintf(stderr, "FAIL: no X server\n");
        return 1;
    }
    // The triangle turns edge-on now and then, so a few pictures may be needed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    PictureCounts counts;
    bool shown = false;
    while (std::chrono::steady_clock::now() < deadline) {
        const Window window = FindWindow(display, argv[1]);
        if (window != 0 && Capture(display, window, counts)) {
            shown = true;
            if (counts.Matches()) {
                std::printf("picture as expected: %ld pixels, %ld background, %ld title, %ld word, "
                            "triangle %ld/%ld/%ld\n",
                            counts.total, counts.background, counts.titleWhite, counts.wordYellow,
                            counts.triangleRed, counts.triangleGreen, counts.triangleBlue);
                XCloseDisplay(display);
                return 0;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    if (!shown) {
        std::fprintf(stderr, "FAIL: no window \"%s\" shown\n", argv[1]);
    } else {
        std::fprintf(stderr,
                     "FAIL: last picture: %ld pixels, %ld background, %ld title, %ld word, triangle "
                     "%ld/%ld/%ld\n",
                     counts.total, counts.background, counts.titleWhite, counts.wordYellow,
                     counts.triangleRed, counts.triangleGreen, counts.triangleBlue);
    }
    XCloseDisplay(display);
    return 1;
}
