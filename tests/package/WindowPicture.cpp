/*
 * Reads what a top-level window shows, either from a binary PPM file or live from the X server's
 * root window over the area the window covers on screen. FindWindowByTitle searches the root's
 * children, as returned by ChildWindowsOf, for a matching WM_NAME or _NET_WM_NAME. CaptureWindow
 * copies that window's on-screen pixels. WatchWindow repeats both every 200 ms until a checker
 * accepts a picture or time runs out. Each reader clears and refills the picture it is given, so
 * one WindowPicture can be reused.
 */
#include "tests/package/WindowPicture.h"

#include "tests/support/XServerFixture.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

namespace {

// Asks for at most 256 32-bit units (1024 bytes) of the property. Only 8-bit data is kept as text;
// a missing property, another format or a failed request gives an empty string.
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

} // namespace

bool ReadPictureFile(const std::string& path, WindowPicture& picture)
{
    std::ifstream file(path, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    file >> magic >> width >> height >> maximum;
    file.get(); // the one blank before the pixels
    // The header must read fully as P6 with a maximum of 255 and positive sizes, so a zero-sized
    // picture is refused rather than read.
    if (!file || magic != "P6" || maximum != 255 || width <= 0 || height <= 0) {
        return false;
    }
    // Multiplied as size_t so large sizes cannot overflow int; for example, a 2 by 3 picture needs
    // 6 pixels and 18 bytes.
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<unsigned char> bytes(count * 3);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        return false;
    }
    picture.width = width;
    picture.height = height;
    picture.pixels.clear();
    picture.pixels.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        picture.pixels.push_back({bytes[i * 3], bytes[i * 3 + 1], bytes[i * 3 + 2]});
    }
    return true;
}

unsigned long FindWindowByTitle(Display* display, const std::string& title)
{
    const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    // WM_NAME is compared before _NET_WM_NAME, and the first child that matches either one is
    // returned.
    for (unsigned long window : ChildWindowsOf(display, DefaultRootWindow(display))) {
        if (PropertyText(display, window, XA_WM_NAME) == title ||
            PropertyText(display, window, netWmName) == title) {
            return window;
        }
    }
    return 0;
}

bool CaptureWindow(Display* display, unsigned long window, WindowPicture& picture)
{
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable) {
        return false;
    }
    const Window root = DefaultRootWindow(display);
    int x = 0, y = 0;
    Window child = 0;
    // Gives the window's origin in root coordinates, because the pixels are read from the root,
    // where overlapping windows appear as the user sees them.
    XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child);
    // Only what lies on the screen can be read.
    const int left = std::max(x, 0), top = std::max(y, 0);
    // Clipped to the screen: a window at x = -30 that is 100 wide, on a 1024-wide screen, gives
    // left 0 and right 70, so the picture is 70 wide.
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
    picture.width = right - left;
    picture.height = bottom - top;
    picture.pixels.clear();
    picture.pixels.reserve(static_cast<std::size_t>(picture.width) *
                           static_cast<std::size_t>(picture.height));
    for (int row = 0; row < picture.height; ++row) {
        for (int column = 0; column < picture.width; ++column) {
            const unsigned long pixel = XGetPixel(image, column, row);
            // Takes bits 16 to 23 of each pixel value as red, 8 to 15 as green and 0 to 7 as blue.
            picture.pixels.push_back({static_cast<int>((pixel >> 16) & 0xFF),
                                      static_cast<int>((pixel >> 8) & 0xFF), static_cast<int>(pixel & 0xFF)});
        }
    }
    XDestroyImage(image);
    return true;
}

WatchResult WatchWindow(Display* display, const std::string& title, int seconds,
                        const std::function<bool(const WindowPicture&)>& accepts)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // Stays NoWindow until a capture succeeds and NotAccepted after that. With zero or negative
    // seconds the loop never runs, so NoWindow is returned.
    WatchResult result = WatchResult::NoWindow;
    WindowPicture picture;
    while (std::chrono::steady_clock::now() < deadline) {
        // Looked up afresh each round, so a window that appears late or is recreated is still
        // found.
        const unsigned long window = FindWindowByTitle(display, title);
        if (window != 0 && CaptureWindow(display, window, picture)) {
            result = WatchResult::NotAccepted;
            if (accepts(picture)) {
                return WatchResult::Accepted;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return result;
}
