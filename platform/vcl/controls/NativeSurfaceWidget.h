// The widget of a control that owns a native window drawn by OpenGL, internal to this layer: it
// tells its control when the window is made, goes, is painted or resized.
#pragma once

#include <QWidget>

class TWinControl;

namespace openglpanel::vcl {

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

} // namespace openglpanel::vcl
