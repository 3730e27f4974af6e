// Kept apart from the Qt headers, which Xlib's macros would break.
#include "tests/support/FakeInput.h"

#include "tests/support/XServerFixture.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace fake_input {
namespace {

Display* Connection()
{
    static Display* display = OpenTestDisplay();
    return display;
}

void Sent()
{
    XSync(Connection(), False);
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

} // namespace fake_input
