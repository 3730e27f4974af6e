// The toolkit's native windows and display for the Windows layer (see NativeWindowHandover.h).
// Qt 6.4 gives its Wayland display and surfaces only through its platform native interface, whose
// class is in the toolkit's private headers (Debian's qt6-base-private-dev of the same version).
#include "platform/vcl/controls/NativeWindowHandover.h"

#include "platform/vcl/controls/WaylandChildSurface.h"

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

HWND HandOverNativeWindow(QWidget& widget, int width, int height, winapi::WindowCallbacks callbacks)
{
    if (ToolkitOnWayland()) {
        QWindow* window = widget.windowHandle();
        void* surface =
            window != nullptr
                ? QGuiApplication::platformNativeInterface()->nativeResourceForWindow("surface", window)
                : nullptr;
        if (surface == nullptr) {
            return nullptr;
        }
        HWND handle = winapi::AttachWaylandSurface(surface, width, height, std::move(callbacks));
        if (handle != nullptr) {
            new WaylandChildSurface(widget, handle); // owned by the widget
        }
        return handle;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return winapi::AttachNativeWindow(x11 != nullptr ? x11->display() : nullptr, widget.winId(), width,
                                      height, std::move(callbacks));
}

} // namespace openglpanel::vcl
