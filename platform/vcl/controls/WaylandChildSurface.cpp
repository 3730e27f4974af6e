/*
 * Keeps a GL control's native window drawable on Wayland by watching the child widget and its
 * top-level window through one event filter. FollowForm moves the filter to the child's current
 * top-level window. Mend then moves the handle onto the child's current surface and sends a
 * synchronous expose the toolkit held back. Hiding the child leaves the handle without a surface,
 * and the surface's destruction ends the follower.
 */
#include "platform/vcl/controls/WaylandChildSurface.h"

#include "platform/winapi/ClassLibraryBridge.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>
#include <qpa/qplatformwindow.h>
#include <qpa/qwindowsysteminterface.h>

namespace openglpanel::vcl {

namespace {

void* SurfaceOf(QWindow& window)
{
    return QGuiApplication::platformNativeInterface()->nativeResourceForWindow("surface", &window);
}

} // namespace

// Parented to the child, so it dies with it at the latest; own is the child's window as it stands
// now, and QPointer makes it null if that window is deleted.
WaylandChildSurface::WaylandChildSurface(QWidget& child, HWND window)
    : QObject(&child), child(child), window(window), own(child.windowHandle())
{
    child.installEventFilter(this);
    if (own != nullptr) {
        // Sent before the toolkit hides the window and destroys its surface.
        connect(own, &QWindow::visibleChanged, this, [this](bool visible) {
            if (!visible) {
                winapi::ReplaceWaylandSurface(this->window, nullptr);
            }
        });
    }
    FollowForm(child.window()->windowHandle());
}

void WaylandChildSurface::FollowForm(QWindow* shown)
{
    if (shown == form) {
        return;
    }
    if (form != nullptr) {
        form->removeEventFilter(this);
    }
    form = shown;
    // A top-level child's own window is not filtered as its form.
    if (form != nullptr && form != own) {
        form->installEventFilter(this);
    }
}

bool WaylandChildSurface::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &child) {
        if (event->type() == QEvent::Show) {
            Mend();
        } else if (event->type() == QEvent::PlatformSurface &&
                   static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
                       QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed) {
            // The window and its handle go; a new window gets a follower of its own.
            deleteLater();
            // Cleared so that a later Mend returns early instead of using the handle being
            // destroyed.
            window = nullptr;
        } else if (event->type() == QEvent::ParentChange) {
            FollowForm(child.window()->windowHandle());
        }
    } else if (watched == form && event->type() == QEvent::Expose && form->isExposed()) {
        Mend();
    }
    // Every event passes on to its target.
    return false;
}

void WaylandChildSurface::Mend()
{
    FollowForm(child.window()->windowHandle());
    QPlatformWindow* platform = own != nullptr ? own->handle() : nullptr;
    // Only a shown child with a platform window, inside an exposed form, has a surface worth
    // taking.
    if (window == nullptr || platform == nullptr || !child.isVisible() || form == nullptr ||
        !form->isExposed()) {
        return;
    }
    winapi::ReplaceWaylandSurface(window, SurfaceOf(*own));
    // For example, platform exposed but QWindow not: the child would get no paints until this
    // expose arrives.
    if (!own->isExposed() && platform->isExposed()) {
        QWindowSystemInterface::handleExposeEvent<QWindowSystemInterface::SynchronousDelivery>(
            own, QRect(QPoint(), own->geometry().size()));
    }
}

} // namespace openglpanel::vcl
