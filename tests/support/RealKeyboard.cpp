/*
 * Sends one press and one release of a named key through XTEST on a connection opened once for the
 * run, and waits for the server to handle both.
 */
#include "tests/support/RealKeyboard.h"

#include "tests/support/XServerFixture.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

bool PressRealKey(const char* keyName)
{
    static Display* display = OpenTestDisplay();
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (display == nullptr || !XTestQueryExtension(display, &event, &error, &major, &minor)) {
        return false;
    }
    // An unknown name gives NoSymbol, and a keysym with no key gives code 0.
    const KeyCode key = XKeysymToKeycode(display, XStringToKeysym(keyName));
    if (key == 0) {
        return false;
    }
    XTestFakeKeyEvent(display, key, True, CurrentTime);
    XTestFakeKeyEvent(display, key, False, CurrentTime);
    XSync(display, False);
    return true;
}
