// Finds the toolkit's native window from the connection its GL side will use (see
// NativeWindow.h). The toolkit's request to make the window is waited for first: another
// connection can name the window only once the server has made it.
#include "platform/x11/NativeWindow.h"

#include "platform/x11/XConnection.h"
#include "platform/x11/XErrorTrap.h"

#include <X11/Xlib.h>

#include <cstring>

namespace openglpanel::x11 {

namespace {

Display* GlDisplayFor(Display* toolkit)
{
    Display* own = XConnection::Process().Open(DisplayString(toolkit));
    if (own != nullptr && std::strcmp(DisplayString(own), DisplayString(toolkit)) == 0) {
        return own;
    }
    return toolkit;
}

} // namespace

std::unique_ptr<WindowRecord> RecordNativeWindow(XDisplay* toolkit, unsigned long xWindow, int width,
                                                 int height)
{
    if (toolkit == nullptr || xWindow == 0) {
        return nullptr;
    }
    InstallXErrorHandler();
    XSync(toolkit, False);
    Display* display = GlDisplayFor(toolkit);
    XWindowAttributes attributes{};
    {
        XErrorTrap trap(display);
        if (XGetWindowAttributes(display, xWindow, &attributes) == 0 || trap.Failed()) {
            return nullptr;
        }
    }
    auto record = std::make_unique<WindowRecord>();
    record->display = display;
    record->screen = XScreenNumberOfScreen(attributes.screen);
    record->nativeWindow = xWindow;
    record->width = width;
    record->height = height;
    return record;
}

} // namespace openglpanel::x11
