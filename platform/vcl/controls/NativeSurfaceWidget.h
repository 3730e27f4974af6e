// The native window of a control that OpenGL draws on, internal to this layer: the widget made for
// such a control, and the link that tells the control when its native window is made, goes, is
// painted or resized, whichever widget holds the window (a control given a native window after
// its widget was made keeps that widget, made native).
#pragma once

#include <QObject>
#include <QWidget>

class TWinControl;

namespace openglpanel::vcl {

// A widget with its own X window that Qt never paints: OpenGL draws into a child window of it.
class NativeSurfaceWidget : public QWidget {
public:
    NativeSurfaceWidget();
    QPaintEngine* paintEngine() const override { return nullptr; }
    // Destroys the native window and makes a new one.
    void Recreate();
};

// Qt's window events on the widget of a native-window control become the control's window
// messages: WM_CREATE when the window exists, WM_DESTROY before it goes, WM_ERASEBKGND and
// WM_PAINT for a paint, and its size for a resize. A child of the widget, gone with it.
class NativeWindowLink : public QObject {
public:
    NativeWindowLink(TWinControl* control, QWidget* widget);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // WM_DESTROY, then a new window (a NativeSurfaceWidget's) or the same one again, and WM_CREATE.
    void Recreate();
    // The control is going: WM_DESTROY now, and no call back to it afterwards.
    void Release();

private:
    void Attach();
    void Detach();

    TWinControl* control;
    QWidget* widget;
    bool attached = false;
};

} // namespace openglpanel::vcl
