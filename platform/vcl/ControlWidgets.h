// The Qt side of the controls, internal to this layer: the event filter that turns Qt's focus,
// key and resize events into the class library's events, and the widget of a control that owns a
// native window drawn by OpenGL.
#pragma once

#include <QObject>
#include <QWidget>

class TControl;
class TWinControl;

class ControlEvents : public QObject {
public:
    explicit ControlEvents(TControl* control);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TControl* control;
};

// A widget with its own X window that Qt never paints: OpenGL draws into a child window of it.
class NativeSurfaceWidget : public QWidget {
public:
    explicit NativeSurfaceWidget(TWinControl* control);
    QPaintEngine* paintEngine() const override { return nullptr; }
    void Recreate();
    // The control is going: WM_DESTROY now, and no call back to it afterwards.
    void Release();

protected:
    bool event(QEvent* event) override;

private:
    TWinControl* control;
    bool attached = false;
};
