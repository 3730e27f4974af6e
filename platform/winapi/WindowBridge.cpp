// The bridge from the toolkit's native windows to window handles: attaching gives a window its
// record and private DC on the layer's own X connection, resizing moves the GL child window
// along, detaching tears down the GL side without touching X for anything already gone. Not a
// Windows API.
#include "platform/winapi/WindowBridge.h"

#include "platform/winapi/DeviceContext.h"
#include "platform/winapi/HandleRegistry.h"
#include "platform/winapi/RenderingContexts.h"
#include "platform/x11/GlChildWindow.h"
#include "platform/x11/XErrorTrap.h"

#include <X11/Xlib.h>

#include <cstring>

namespace {

// The connection the window's GL side uses: the layer's own, so that GL's requests and waits
// never share a connection with the toolkit's event thread, when it reaches the toolkit's server;
// the toolkit's own otherwise.
Display* GlDisplayFor(Display* toolkit)
{
    Display* own = HandleRegistry::Instance().OwnDisplay(DisplayString(toolkit));
    if (own != nullptr && std::strcmp(DisplayString(own), DisplayString(toolkit)) == 0) {
        return own;
    }
    return toolkit;
}

} // namespace

HWND AttachNativeWindow(Display* toolkit, unsigned long xWindow, int width, int height,
                        WindowCallbacks callbacks)
{
    if (toolkit == nullptr || xWindow == 0) {
        return nullptr;
    }
    InstallXErrorHandler();
    // The toolkit may not have sent its window yet: another connection can name it only once
    // the server has made it.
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
    record->invalidate = std::move(callbacks.invalidate);
    WindowRecord* window = HandleRegistry::Instance().windows.Add(std::move(record));
    window->ownDC = CreateDeviceContext(window, display, window->screen);
    return window;
}

void NativeWindowResized(HWND window, int width, int height)
{
    if (!HandleRegistry::Instance().windows.Contains(window)) {
        return;
    }
    window->width = width;
    window->height = height;
    ResizeGlChildWindow(*window);
}

void DetachNativeWindow(HWND window)
{
    HandleRegistry& registry = HandleRegistry::Instance();
    if (!registry.windows.Contains(window)) {
        return;
    }
    AbandonContextsOf(window);
    DestroyGlChildWindow(*window);
    DestroyDeviceContext(window->ownDC);
    registry.windows.Remove(window);
}
