// The native window of a GL control, shown with its form as a Windows child window is: the
// toolkit tells it it is exposed only from the window system, which says nothing when the form is
// shown again on X11 (the GL window covers the toolkit's own) nor, in Qt 6.4, on some of a form's
// configures on Wayland; a window never exposed gets no paints. This exposes the child whenever
// its form is. On Wayland, Qt 6.4 also shows a form's children before the form has a surface again
// (it destroys a window's surface at each hiding), which leaves a child with no subsurface, never
// on screen: such a child is shown once more. Internal to this layer.
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;

namespace openglpanel::vcl {

class ChildWindowExposure : public QObject {
public:
    // Follows `child`'s native window for as long as the window lives.
    explicit ChildWindowExposure(QWidget& child);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Once the child or its form is shown: the child exposed with its form.
    void ExposeWithForm();
    void FollowForm(QWindow* form);

    QWidget& child;
    bool windowGone = false;
    QPointer<QWindow> own;
    QPointer<QWindow> form;
};

} // namespace openglpanel::vcl
