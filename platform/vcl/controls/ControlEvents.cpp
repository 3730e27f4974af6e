// Qt's events on a control's widget as the class library's events.
#include "platform/vcl/controls/ControlEvents.h"

#include "platform/vcl/classes/TextCodec.h"
#include "platform/vcl/controls/DevicePixels.h"
#include "platform/vcl/controls/WinControl.h"

#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QWidget>

#include <cmath>
#include <optional>

namespace openglpanel::vcl {

namespace {

const char* const kControlProperty = "bateauControl";

// The screen place of the last pointer event on a control, in the toolkit's pixels.
std::optional<QPointF> lastPointer;

bool ButtonOf(Qt::MouseButton qtButton, TMouseButton& button)
{
    switch (qtButton) {
    case Qt::LeftButton:
        button = mbLeft;
        return true;
    case Qt::RightButton:
        button = mbRight;
        return true;
    case Qt::MiddleButton:
        button = mbMiddle;
        return true;
    default:
        return false;
    }
}

// The keys and the buttons held: on a press the pressed button is among them, on a release not.
TShiftState ShiftOf(const QMouseEvent* event)
{
    TShiftState shift;
    const Qt::KeyboardModifiers keys = event->modifiers();
    const Qt::MouseButtons buttons = event->buttons();
    if ((keys & Qt::ShiftModifier) != 0) {
        shift << ssShift;
    }
    if ((keys & Qt::AltModifier) != 0) {
        shift << ssAlt;
    }
    if ((keys & Qt::ControlModifier) != 0) {
        shift << ssCtrl;
    }
    if ((buttons & Qt::LeftButton) != 0) {
        shift << ssLeft;
    }
    if ((buttons & Qt::RightButton) != 0) {
        shift << ssRight;
    }
    if ((buttons & Qt::MiddleButton) != 0) {
        shift << ssMiddle;
    }
    return shift;
}

// The event's place on the screen, in the toolkit's pixels. Its place in the native window that
// received it is the window system's, exact; the toolkit rounds the place on a widget to its own
// whole pixels, and on Wayland the place on the screen too: half a device pixel at twice the scale.
// An event that another native window received (a grab) keeps the toolkit's place.
QPointF ExactGlobalPosition(const QWidget* widget, const QMouseEvent* event)
{
    const QWidget* native = widget->windowHandle() != nullptr ? widget : widget->nativeParentWidget();
    if (native == nullptr) {
        return event->globalPosition();
    }
    const QPointF exact = native->mapToGlobal(event->scenePosition());
    const QPointF rounded = event->globalPosition();
    if (std::abs(exact.x() - rounded.x()) > 1 || std::abs(exact.y() - rounded.y()) > 1) {
        return rounded;
    }
    return exact;
}

} // namespace

void RegisterControlWidget(QWidget* widget, TControl* control)
{
    widget->setProperty(kControlProperty, QVariant::fromValue(static_cast<void*>(control)));
}

TControl* ControlAt(int globalX, int globalY)
{
    for (QWidget* w = QApplication::widgetAt(globalX, globalY); w != nullptr; w = w->parentWidget()) {
        const QVariant control = w->property(kControlProperty);
        if (control.isValid()) {
            return static_cast<TControl*>(control.value<void*>());
        }
    }
    return nullptr;
}

QPointF PointerOnScreen()
{
    const QPoint cursor = QCursor::pos();
    if (lastPointer.has_value() && std::abs(lastPointer->x() - cursor.x()) <= 1 &&
        std::abs(lastPointer->y() - cursor.y()) <= 1) {
        return *lastPointer;
    }
    return cursor;
}

ControlEvents::ControlEvents(TControl* control) : QObject(control->Widget()), control(control) {}

void ControlEvents::Pointer(QEvent* event)
{
    auto* mouse = static_cast<QMouseEvent*>(event);
    // In the control's own pixels, the screen's (device pixels), as its Width and Height count,
    // and as its drags report the same places.
    lastPointer = ExactGlobalPosition(control->Widget(), mouse);
    const QPoint at = device_pixels::FromQtGlobal(control->Widget(), *lastPointer);
    TMouseButton button = mbLeft;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (ButtonOf(mouse->button(), button)) {
            control->MousePressed(button, ShiftOf(mouse), at.x(), at.y(),
                                  event->type() == QEvent::MouseButtonDblClick);
        }
        break;
    case QEvent::MouseButtonRelease:
        if (ButtonOf(mouse->button(), button)) {
            control->MouseReleased(button, ShiftOf(mouse), at.x(), at.y());
        }
        break;
    case QEvent::MouseMove:
        control->MouseMoved(ShiftOf(mouse), at.x(), at.y());
        break;
    default:
        break;
    }
}

bool ControlEvents::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != control->Widget()) {
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        Pointer(event);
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

} // namespace openglpanel::vcl
