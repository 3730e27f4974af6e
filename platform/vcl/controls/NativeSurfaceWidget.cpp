// The native window of an OpenGL control: Qt's window events become the control's window messages.
#include "platform/vcl/controls/NativeSurfaceWidget.h"

#include "platform/vcl/controls/WinControl.h"

#include <QEvent>
#include <QPlatformSurfaceEvent>

namespace openglpanel::vcl {

NativeSurfaceWidget::NativeSurfaceWidget()
{
    // The native window, painting on screen and the null paint engine keep Qt from drawing into
    // the window. With no system background and opaque paints, Qt does not clear it before OpenGL
    // draws.
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_PaintOnScreen);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_DontCreateNativeAncestors);
}

void NativeSurfaceWidget::Recreate()
{
    // destroy(true, false) drops the native window but keeps its children's windows. The widget is
    // shown again only if it was visible before.
    const bool wasVisible = isVisible();
    destroy(true, false);
    create();
    if (wasVisible) {
        show();
    }
}

NativeWindowLink::NativeWindowLink(TWinControl* control, QWidget* widget)
    : QObject(widget), control(control), widget(widget)
{
    widget->installEventFilter(this);
}

bool NativeWindowLink::eventFilter(QObject* watched, QEvent* event)
{
    // Events of other objects, and every event after Release cleared control, pass through
    // untouched.
    if (watched != widget || control == nullptr) {
        return false;
    }
    switch (event->type()) {
    case QEvent::WinIdChange:
        // Qt reports the id once the window exists, and again (same id) after reparenting.
        if (widget->internalWinId() != 0 && !attached) {
            Attach();
        }
        break;
    case QEvent::PlatformSurface:
        if (static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
            QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed) {
            Detach();
        }
        break;
    case QEvent::Paint:
        if (attached) {
            // Returning true keeps Qt from handling the paint. Before attachment the paint goes on
            // to Qt.
            control->NativePaint();
            return true;
        }
        break;
    case QEvent::Resize:
        control->NativeResized();
        break;
    default:
        break;
    }
    return false;
}

void NativeWindowLink::Attach()
{
    attached = true;
    control->NativeWindowCreated();
}

void NativeWindowLink::Detach()
{
    // The surface's destruction, Release and Recreate each call Detach, but the control hears
    // NativeWindowAboutToBeDestroyed at most once per Attach.
    if (attached) {
        attached = false;
        control->NativeWindowAboutToBeDestroyed();
    }
}

void NativeWindowLink::Release()
{
    if (control != nullptr) {
        Detach();
    }
    control = nullptr;
}

void NativeWindowLink::Recreate()
{
    if (control == nullptr) {
        return;
    }
    Detach();
    if (auto* surface = dynamic_cast<NativeSurfaceWidget*>(widget)) {
        surface->Recreate(); // WM_CREATE comes with the new window's id
    } else if (widget->internalWinId() != 0) {
        Attach();
    }
}

} // namespace openglpanel::vcl
