// The Wayland surface of a GL control's native window, a subsurface of its form's, as Qt 6.4
// handles it: it destroys the child's wl_surface when it hides the child and makes a new one when
// it shows it; and it does not always tell a child it is exposed when its form is, so that the
// child gets no paints. This follows the child and its form and mends both: the GL drawable moves
// to the new surface (ReplaceWaylandSurface), and an exposed form's child is exposed.
// Internal to this layer.
#pragma once

#include "platform/wintypes/WinTypes.h"

#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;

namespace openglpanel::vcl {

class WaylandChildSurface : public QObject {
public:
    // Follows `child`'s native window, whose handle is `window`, for as long as the window lives.
    WaylandChildSurface(QWidget& child, HWND window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Once the child or its form is shown: the child exposed, its drawable on its present surface.
    void Mend();
    void FollowForm(QWindow* form);

    QWidget& child;
    HWND window;
    QPointer<QWindow> own;
    QPointer<QWindow> form;
};

} // namespace openglpanel::vcl
