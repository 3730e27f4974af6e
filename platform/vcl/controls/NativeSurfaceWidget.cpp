// The native window of an OpenGL control: Qt's window events become the control's window messages.
#include "platform/vcl/controls/NativeSurfaceWidget.h"

#include "platform/vcl/controls/WinControl.h"

#include <QEvent>
#include <QPlatformSurfaceEvent>

namespace openglpanel::vcl {

NativeSurfaceWidget::NativeSurfaceWidget(TWinControl* control) : control(control)
{
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_PaintOnScreen);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_DontCreateNativeAncestors);
}

bool NativeSurfaceWidget::event(QEvent* event)
{
    if (control == nullptr) {
        return QWidget::event(event);
    }
    switch (event->type()) {
    case QEvent::WinIdChange:
        // Qt reports the id once the window exists, and again (same id) after reparenting.
        if (internalWinId() != 0 && !attached) {
            attached = true;
            control->NativeWindowCreated();
        }
        break;
    case QEvent::PlatformSurface:
        if (static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
                QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed &&
            attached) {
            attached = false;
            control->NativeWindowAboutToBeDestroyed();
        }
        break;
    case QEvent::Paint:
        control->NativePaint();
        return true;
    case QEvent::Resize:
        control->NativeResized();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void NativeSurfaceWidget::Release()
{
    if (control != nullptr && attached) {
        attached = false;
        control->NativeWindowAboutToBeDestroyed();
    }
    control = nullptr;
}

void NativeSurfaceWidget::Recreate()
{
    const bool wasVisible = isVisible();
    if (attached) {
        attached = false;
        control->NativeWindowAboutToBeDestroyed();
    }
    destroy(true, false);
    create();
    if (wasVisible) {
        show();
    }
}

} // namespace openglpanel::vcl
