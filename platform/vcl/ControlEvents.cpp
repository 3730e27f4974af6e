// Qt's events on a control's widget as the class library's events.
#include "platform/vcl/ControlEvents.h"

#include "platform/vcl/DevicePixels.h"
#include "platform/vcl/TextCodec.h"
#include "platform/vcl/WinControl.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

ControlEvents::ControlEvents(TControl* control) : QObject(control->Widget()), control(control) {}

bool ControlEvents::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != control->Widget()) {
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        if (control->OnDblClick) {
            control->OnDblClick(control);
        }
        break;
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::WindowStateChange:
        // A window sized by the window system (the form). Qt may take a new size from the window
        // system without a resize event reaching the widget (a move that arrives first carries
        // it), so every event that can follow a change of the window reads the size it has.
        if (control->Widget()->isWindow()) {
            const QSize size = device_pixels::FromQt(control->Widget()->size());
            if (size.width() != control->Width() || size.height() != control->Height()) {
                control->SetBounds(control->Left(), control->Top(), size.width(), size.height());
            }
        }
        break;
    default:
        break;
    }
    return false;
}

WinControlEvents::WinControlEvents(TWinControl* control) : ControlEvents(control), control(control) {}

namespace {
// Coming back to an active window, or from a popup, is not entering or leaving a control.
bool MovesBetweenControls(QEvent* event)
{
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}
} // namespace

bool WinControlEvents::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != control->Widget()) {
        return false;
    }
    switch (event->type()) {
    case QEvent::FocusIn:
        if (MovesBetweenControls(event)) {
            control->FocusEntered();
        }
        break;
    case QEvent::FocusOut:
        if (MovesBetweenControls(event)) {
            control->FocusLeft();
        }
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Tab moves the focus; it is never a typed character for a control.
        if (!key->text().isEmpty() && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) {
            char c = ToAnsiChar(key->text().at(0).unicode());
            if (c != 0 && !control->KeyPressed(c)) {
                return true;
            }
        }
        break;
    }
    default:
        break;
    }
    return ControlEvents::eventFilter(watched, event);
}
