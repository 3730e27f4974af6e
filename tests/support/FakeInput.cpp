// Kept apart from the Qt headers, which Xlib's macros would break.
#include "tests/support/FakeInput.h"

#include "tests/support/XServerFixture.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdlib>

namespace fake_input {
namespace {

// The X server that a Wayland compositor runs on, its window at the origin and smaller than the
// screen, so that the pointer can leave it: weston's X11 back end takes the pointer only from the
// moment it enters the window, and Xvfb starts it in the screen's middle. The pointer leaves and
// comes back to the window's corner; the server's keys then follow it there.
Display* SeatOfACompositor(const char* name)
{
    Display* display = XOpenDisplay(name);
    if (display != nullptr) {
        const int screen = DefaultScreen(display);
        XTestFakeMotionEvent(display, screen, DisplayWidth(display, screen) - 1,
                             DisplayHeight(display, screen) - 1, CurrentTime);
        XTestFakeMotionEvent(display, screen, 0, 0, CurrentTime);
        XSync(display, False);
    }
    return display;
}

// A Wayland compositor's seat is driven through the X server it runs on, which its clients do not
// see as their display.
Display* Connection()
{
    static Display* display = std::getenv("BATEAU_SEAT_DISPLAY") != nullptr
                                  ? SeatOfACompositor(std::getenv("BATEAU_SEAT_DISPLAY"))
                                  : OpenTestDisplay();
    return display;
}

void Sent()
{
    XSync(Connection(), False);
}

// Whether window is inner itself or one of its ancestors.
bool Inside(Window inner, Window window)
{
    for (Window w = inner; w != None;) {
        if (w == window) {
            return true;
        }
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(Connection(), w, &root, &parent, &children, &count) == 0) {
            return false;
        }
        if (children != nullptr) {
            XFree(children);
        }
        w = parent;
    }
    return false;
}

// The innermost window under the pointer.
Window UnderPointer()
{
    Window w = DefaultRootWindow(Connection());
    for (;;) {
        Window root = None;
        Window child = None;
        int rootX = 0, rootY = 0, x = 0, y = 0;
        unsigned int mask = 0;
        if (XQueryPointer(Connection(), w, &root, &child, &rootX, &rootY, &x, &y, &mask) == 0 ||
            child == None) {
            return w;
        }
        w = child;
    }
}

} // namespace

void MoveTo(int screenX, int screenY)
{
    XTestFakeMotionEvent(Connection(), DefaultScreen(Connection()), screenX, screenY, CurrentTime);
    Sent();
}

void Press(Button button)
{
    XTestFakeButtonEvent(Connection(), static_cast<unsigned>(button), True, CurrentTime);
    Sent();
}

void Release(Button button)
{
    XTestFakeButtonEvent(Connection(), static_cast<unsigned>(button), False, CurrentTime);
    Sent();
}

bool Key(const char* name, bool down)
{
    const KeyCode code = XKeysymToKeycode(Connection(), XStringToKeysym(name));
    if (code == 0) {
        return false;
    }
    XTestFakeKeyEvent(Connection(), code, down ? True : False, CurrentTime);
    Sent();
    return true;
}

bool KeysReach(unsigned long window)
{
    Window focus = None;
    int revert = 0;
    XGetInputFocus(Connection(), &focus, &revert);
    if (focus == None) {
        return false;
    }
    if (focus == PointerRoot) {
        focus = DefaultRootWindow(Connection());
    }
    // A key goes to the window under the pointer when that one is inside the focus window.
    const Window pointer = UnderPointer();
    const Window target = Inside(pointer, focus) ? pointer : focus;
    return Inside(target, window);
}

} // namespace fake_input
