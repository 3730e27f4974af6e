/*
 * Keeps a GL control's native window exposed whenever its top-level form is. It does this by
 * filtering events on both the child widget and the form's window. A show of the child, or an
 * expose of the form, leads to ExposeWithForm. That method sends the child's own window a
 * synchronous expose covering its whole size, but only when the platform window is exposed and the
 * toolkit window is not. The follower is a QObject child of the widget and deletes itself once the
 * native surface is about to go.
 */
#include "platform/vcl/controls/ChildWindowExposure.h"

#include "platform/vcl/controls/NativeWindowHandover.h"

#include <QEvent>
#include <QPlatformSurfaceEvent>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformwindow.h>
#include <qpa/qwindowsysteminterface.h>

namespace openglpanel::vcl {

ChildWindowExposure::ChildWindowExposure(QWidget& child)
    : QObject(&child), child(child), own(child.windowHandle())
{
    // The form is looked up again on each show and parent change, since reparenting can put the
    // child in another top-level window.
    child.installEventFilter(this);
    FollowForm(child.window()->windowHandle());
}

void ChildWindowExposure::FollowForm(QWindow* shown)
{
    if (shown == form) {
        return;
    }
    if (form != nullptr) {
        form->removeEventFilter(this);
    }
    form = shown;
    // When the child's own window is the top-level window, the form is not watched a second time.
    if (form != nullptr && form != own) {
        form->installEventFilter(this);
    }
}

bool ChildWindowExposure::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &child) {
        if (event->type() == QEvent::Show) {
            ExposeWithForm();
        } else if (event->type() == QEvent::PlatformSurface &&
                   static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
                       QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed) {
            // The window goes; a new window gets a follower of its own.
            deleteLater();
            // Events can still arrive before deleteLater runs; this flag makes ExposeWithForm do
            // nothing for them.
            windowGone = true;
        } else if (event->type() == QEvent::ParentChange) {
            FollowForm(child.window()->windowHandle());
        }
    } else if (watched == form && event->type() == QEvent::Expose && form->isExposed()) {
        ExposeWithForm();
    }
    return false;
}

void ChildWindowExposure::ExposeWithForm()
{
    FollowForm(child.window()->windowHandle());
    // own is a QPointer: it is null if the child had no native window at construction, or once
    // that window is destroyed.
    QPlatformWindow* platform = own != nullptr ? own->handle() : nullptr;
    if (windowGone || platform == nullptr || !child.isVisible() || form == nullptr || !form->isExposed()) {
        return;
    }
    if (ToolkitOnWayland() && !platform->isExposed()) {
        // Shown with its form, before the form had a surface again: no subsurface. Shown once
        // more, it gets one (and a new surface, which the GL drawable finds itself).
        platform->setVisible(false);
        // Hiding and reshowing the platform window makes Wayland create the subsurface that the
        // first show missed.
        platform->setVisible(true);
    }
    // The event is sent only when the platform reports the window exposed and the toolkit does
    // not, so an already exposed window gets no duplicate.
    if (!own->isExposed() && platform->isExposed()) {
        QWindowSystemInterface::handleExposeEvent<QWindowSystemInterface::SynchronousDelivery>(
            own, QRect(QPoint(), own->geometry().size()));
    }
}

} // namespace openglpanel::vcl
