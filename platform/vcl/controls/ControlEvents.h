// The Qt side of the controls' events, internal to this layer: the event filters that turn Qt's
// events on a control's widget into the class library's events. Every control has one; a windowed
// control's also takes the focus and typed keys.
#pragma once

#include <QObject>
#include <QPointF>

class QWidget;
class TControl;
class TWinControl;

namespace openglpanel::vcl {

// Each control's widget knows its control, so that the control under the pointer can be found.
void RegisterControlWidget(QWidget* widget, TControl* control);
// The control whose widget is under the screen point, or null.
TControl* ControlAt(int globalX, int globalY);
// Where the pointer is, on the screen as the toolkit counts it: the last pointer event's place
// while the cursor is still there, else the cursor's. The cursor's place is in the toolkit's whole
// pixels, half a device pixel at twice the scale; an event's place is exact.
QPointF PointerOnScreen();

// The pointer's buttons, moves and double clicks, and the size a window got from the window
// system.
class ControlEvents : public QObject {
public:
    explicit ControlEvents(TControl* control);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Pointer(QEvent* event);

    TControl* control;
};

// A windowed control's focus entering and leaving, and the characters typed while it has it.
class WinControlEvents : public ControlEvents {
public:
    explicit WinControlEvents(TWinControl* control);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TWinControl* control;
};

} // namespace openglpanel::vcl
