// The Qt side of the controls' events, internal to this layer: the event filters that turn Qt's
// events on a control's widget into the class library's events. Every control has one; a windowed
// control's also takes the focus and typed keys.
#pragma once

#include <QObject>

class TControl;
class TWinControl;

// Double clicks, and the size a window got from the window system.
class ControlEvents : public QObject {
public:
    explicit ControlEvents(TControl* control);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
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
