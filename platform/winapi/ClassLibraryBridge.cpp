// The bridge from the toolkit's native windows to window handles: attaching gives a window its
// record (the window system's, see WindowSystem.h) and private DC, resizing moves the GL drawable
// along, detaching tears down the GL side in order: contexts, drawable, DC, handle; and the
// read-back of what a window shows. Not a Windows API.
#include "platform/winapi/ClassLibraryBridge.h"

#include "platform/wayland/EglWindowSystem.h"
#include "platform/winapi/CallEntry.h"
#include "platform/winapi/DeviceContext.h"
#include "platform/winapi/HandleRegistry.h"
#include "platform/winapi/LastError.h"
#include "platform/winapi/RenderingContext.h"
#include "platform/winapi/WindowSystemInUse.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace openglpanel::winapi {

namespace {

// Shared by the X11 and Wayland attach calls, the native window arriving as an unsigned long. The
// callbacks go into the record before the registry takes it, and the private DC is made only once
// the registry holds the record, so the DC points at the registered window. A refused call or a
// window system that gives no record returns null.
HWND AttachWindow(void* toolkit, unsigned long nativeWindow, int width, int height, WindowCallbacks callbacks)
{
    const CallEntry call("AttachNativeWindow");
    if (call.Refused()) {
        return nullptr;
    }
    std::unique_ptr<WindowRecord> record =
        WindowSystemInUse().RecordWindow(toolkit, nativeWindow, width, height);
    if (record == nullptr) {
        return nullptr;
    }
    record->invalidate = std::move(callbacks.invalidate);
    record->presentSurface = std::move(callbacks.presentSurface);
    WindowRecord* window = HandleRegistry::Instance().windows.Add(std::move(record));
    window->ownDC = CreateDeviceContext(window, window->display, window->screen);
    return window;
}

} // namespace

HWND AttachNativeWindow(XDisplay* toolkit, unsigned long xWindow, int width, int height,
                        WindowCallbacks callbacks)
{
    return AttachWindow(toolkit, xWindow, width, height, std::move(callbacks));
}

void UseWaylandDisplay(void* display)
{
    wayland::EglWindowSystem::Instance().UseDisplay(static_cast<wl_display*>(display));
}

HWND AttachWaylandSurface(void* surface, int width, int height, int pixelsPerUnit, WindowCallbacks callbacks)
{
    // The wl_surface pointer travels in the native-window slot, with the display handed to
    // UseWaylandDisplay as the toolkit display.
    HWND window = AttachWindow(wayland::EglWindowSystem::Instance().Display(),
                               reinterpret_cast<unsigned long>(surface), width, height, std::move(callbacks));
    if (window != nullptr) {
        // A scale of 0 or less is taken as 1, e.g. -2 gives 1.
        window->pixelsPerUnit = std::max(pixelsPerUnit, 1);
    }
    return window;
}

void NativeWindowResized(HWND window, int width, int height)
{
    // An unknown or already detached handle is ignored without setting a last-error code.
    if (!HandleRegistry::Instance().windows.Contains(window)) {
        return;
    }
    // The new size is stored first because ResizeDrawable is given only the window record.
    window->width = width;
    window->height = height;
    WindowSystemInUse().ResizeDrawable(*window);
}

void DetachNativeWindow(HWND window)
{
    HandleRegistry& registry = HandleRegistry::Instance();
    if (!registry.windows.Contains(window)) {
        return;
    }
    // Contexts go before the drawable they may be current on, and the DC before its window; the
    // record leaves the registry last, as every earlier step still uses it.
    RenderingContext::AbandonContextsOf(window);
    WindowSystemInUse().DestroyDrawable(*window);
    DestroyDeviceContext(window->ownDC);
    registry.windows.Remove(window);
}

BOOL ReadWindowPixels(HDC dc, int x, int y, int width, int height, std::uint32_t* pixels, int stride)
{
    const CallEntry call("ReadWindowPixels");
    if (call.Refused()) {
        return FALSE;
    }
    // The checks run in order: unknown DC gives ERROR_INVALID_HANDLE; a DC with no window, or no
    // buffer, gives ERROR_NOT_SUPPORTED.
    if (!HandleRegistry::Instance().deviceContexts.Contains(dc)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (dc->window == nullptr || pixels == nullptr) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
    }
    const wintypes::SystemResult read =
        WindowSystemInUse().ReadPixels(*dc, x, y, width, height, pixels, stride);
    if (read.Failed()) {
        // The window system's code becomes the last error, with its cause recorded for this call.
        SetLastError(NoteSystemFailure(read));
        return FALSE;
    }
    return TRUE;
}

} // namespace openglpanel::winapi
