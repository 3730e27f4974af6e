// The toolkit's native windows and display for the Windows layer (see NativeWindowHandover.h).
// Qt 6.4 gives its Wayland display and surfaces only through its platform native interface, whose
// class is in the toolkit's private headers (Debian's qt6-base-private-dev of the same version).
#include "platform/vcl/controls/NativeWindowHandover.h"

#include "platform/vcl/controls/ChildWindowExposure.h"
#include "platform/vcl/controls/DevicePixels.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <utility>

namespace openglpanel::vcl {

bool ToolkitOnWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void HandOverToolkitDisplay()
{
    if (!ToolkitOnWayland()) {
        return;
    }
    if (void* display =
            QGuiApplication::platformNativeInterface()->nativeResourceForIntegration("wl_display")) {
        winapi::UseWaylandDisplay(display);
    }
}

// The toolkit's wl_surface of the widget's native window as it is now: null while the window is
// hidden, a new one at each showing.
void* PresentSurfaceOf(QWidget& widget)
{
    QWindow* window = widget.windowHandle();
    return window != nullptr && window->handle() != nullptr
               ? QGuiApplication::platformNativeInterface()->nativeResourceForWindow("surface", window)
               : nullptr;
}

HWND HandOverNativeWindow(QWidget& widget, int width, int height, winapi::WindowCallbacks callbacks)
{
    HWND handle = nullptr;
    if (ToolkitOnWayland()) {
        if (void* surface = PresentSurfaceOf(widget)) {
            callbacks.presentSurface = [&widget] { return PresentSurfaceOf(widget); };
            handle = winapi::AttachWaylandSurface(surface, width, height, device_pixels::PerSurfaceUnit(),
                                                  std::move(callbacks));
        }
    } else {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        handle = winapi::AttachNativeWindow(x11 != nullptr ? x11->display() : nullptr, widget.winId(), width,
                                            height, std::move(callbacks));
    }
    if (handle != nullptr) {
        new ChildWindowExposure(widget); // owned by the widget
    }
    return handle;
}

} // namespace openglpanel::vcl
