// The bridge from the toolkit's native windows to window handles: attaching gives a window its
// record (on the layer's own X connection, see NativeWindow.h) and private DC, resizing moves the
// GL child window along, detaching tears down the GL side in order: contexts, child window, DC,
// handle. Not a Windows API.
#include "platform/winapi/ClassLibraryBridge.h"

#include "platform/winapi/CallEntry.h"
#include "platform/winapi/DeviceContext.h"
#include "platform/winapi/HandleRegistry.h"
#include "platform/winapi/RenderingContext.h"
#include "platform/x11/GlChildWindow.h"
#include "platform/x11/NativeWindow.h"

#include <memory>
#include <utility>

using namespace openglpanel::winapi;
using namespace openglpanel::x11;

namespace openglpanel::winapi {

HWND AttachNativeWindow(XDisplay* toolkit, unsigned long xWindow, int width, int height,
                        WindowCallbacks callbacks)
{
    const CallEntry call("AttachNativeWindow");
    if (call.Refused()) {
        return nullptr;
    }
    std::unique_ptr<WindowRecord> record = RecordNativeWindow(toolkit, xWindow, width, height);
    if (record == nullptr) {
        return nullptr;
    }
    record->invalidate = std::move(callbacks.invalidate);
    WindowRecord* window = HandleRegistry::Instance().windows.Add(std::move(record));
    window->ownDC = CreateDeviceContext(window, window->display, window->screen);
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
    RenderingContext::AbandonContextsOf(window);
    DestroyGlChildWindow(*window);
    DestroyDeviceContext(window->ownDC);
    registry.windows.Remove(window);
}

} // namespace openglpanel::winapi
