// A connection to the test X server and top-level windows standing in for a toolkit's.
#include "tests/support/XServerFixture.h"

#include <X11/Xlib.h>

#include <chrono>
#include <thread>

_XDisplay* OpenTestDisplay()
{
    // Up to 50 tries 20 ms apart, about a second in all, before giving up with null.
    for (int attempt = 0; attempt < 50; ++attempt) {
        // A null name makes Xlib use the DISPLAY environment variable.
        if (_XDisplay* display = XOpenDisplay(nullptr)) {
            return display;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return nullptr;
}

void XServerFixture::SetUp()
{
    // ASSERT_NE in SetUp stops the test before its body runs when no connection could be made.
    display = OpenTestDisplay();
    ASSERT_NE(display, nullptr) << "no X server: run the tests under Xvfb (xvfb-run)";
}

void XServerFixture::TearDown()
{
    // When SetUp found no server, there is neither a connection to close nor windows to destroy.
    if (display == nullptr) {
        return;
    }
    for (unsigned long window : windows_) {
        XDestroyWindow(display, window);
    }
    XCloseDisplay(display);
    display = nullptr;
}

unsigned long XServerFixture::CreateTopLevelWindow(int width, int height)
{
    const int screen = DefaultScreen(display);
    // Away from the screen's corner, so that a window's own places and the screen's differ.
    const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 37, 23,
                                              static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                                              BlackPixel(display, screen), BlackPixel(display, screen));
    XMapWindow(display, window);
    // XSync makes the server handle the create and map requests before the window's id is handed
    // to the test.
    XSync(display, False);
    windows_.push_back(window);
    return window;
}

std::vector<unsigned long> ChildWindowsOf(_XDisplay* display, unsigned long window)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<unsigned long> found;
    // XQueryTree returns 0 on failure and may give a null list when there are no children; both
    // cases leave the result empty.
    if (XQueryTree(display, window, &root, &parent, &children, &count) != 0 && children != nullptr) {
        found.assign(children, children + count);
        XFree(children);
    }
    return found;
}
