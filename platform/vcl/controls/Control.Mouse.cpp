// TControl's pointer input as the class library raises it: OnMouseDown, OnMouseMove, OnMouseUp,
// OnClick after a press and release of the left button over the control, OnDblClick, the popup
// menu on a right click, and the drags it starts. An exception from a handler goes to the
// application's exception display and the program goes on.
#include "platform/vcl/controls/Control.h"
#include "platform/vcl/controls/ControlEvents.h"
#include "platform/vcl/controls/DevicePixels.h"
#include "platform/vcl/controls/DragSession.h"
#include "platform/vcl/controls/WinControl.h"
#include "platform/vcl/forms/Application.h"
#include "platform/vcl/forms/Menus.h"

#include <QPoint>
#include <QPointF>

using namespace openglpanel::vcl;

namespace {

// The desktop's distance in device pixels the pointer moves before a pending drag starts.
constexpr int kDragThreshold = 5;

} // namespace

// Order of a double click: down, click, up for the first; then OnDblClick, down with ssDouble,
// up for the second, which makes no click of its own.
void TControl::MousePressed(TMouseButton button, TShiftState shift, int x, int y, bool doubleClick)
{
    try {
        if (button == mbLeft && dragMode == dmAutomatic && !IsDesigning()) {
            BeginDrag(false);
            return;
        }
        if (doubleClick) {
            clicked = false;
            if (button == mbLeft) {
                DblClick();
            }
            shift << ssDouble;
        } else if (button == mbLeft) {
            clicked = ClickEvents();
        }
        MouseDown(button, shift, x, y);
    } catch (...) {
        Application->HandleException(this);
    }
}

void TControl::MouseMoved(TShiftState shift, int x, int y)
{
    try {
        if (drag != nullptr) {
            drag->MovedTo(PointerOnScreen());
            return;
        }
        MouseMove(shift, x, y);
    } catch (...) {
        Application->HandleException(this);
    }
}

// The popup menu comes before OnMouseUp, as the right button's release opens it.
void TControl::MouseReleased(TMouseButton button, TShiftState shift, int x, int y)
{
    try {
        if (drag != nullptr) {
            if (button == mbLeft) {
                EndDrag(true);
            }
            return;
        }
        if (button == mbLeft && clicked) {
            clicked = false;
            if (x >= 0 && y >= 0 && x < Width() && y < Height()) {
                Click();
            }
        }
        if (button == mbRight) {
            ShowPopupMenu(x, y);
        }
        MouseUp(button, shift, x, y);
    } catch (...) {
        Application->HandleException(this);
    }
}

// A control without a popup menu of its own shows its parent's.
void TControl::ShowPopupMenu(int x, int y)
{
    for (TControl* control = this; control != nullptr; control = control->Parent()) {
        TPopupMenu* menu = control->PopupMenu();
        if (menu != nullptr && menu->AutoPopup()) {
            // x and y are the control's device pixels and Popup takes the screen's: the two differ
            // by where the screen's origin lies in the control's pixels.
            const QPoint screenOrigin = device_pixels::FromQtGlobal(Widget(), QPointF(0, 0));
            menu->SetPopupComponent(control);
            menu->Popup(x - screenOrigin.x(), y - screenOrigin.y());
            return;
        }
    }
}

void TControl::BeginDrag(bool Immediate, int Threshold)
{
    if (drag != nullptr) {
        return;
    }
    TDragObject* dragObject = nullptr;
    DoStartDrag(dragObject);
    drag = std::make_unique<DragSession>(this, dragObject, Threshold < 0 ? kDragThreshold : Threshold,
                                         PointerOnScreen());
    if (Immediate) {
        drag->Start();
    }
}

// The session is let go of first, so that a handler that raises leaves no drag behind.
void TControl::EndDrag(bool Drop)
{
    if (drag == nullptr) {
        return;
    }
    const std::unique_ptr<DragSession> session = std::move(drag);
    session->Finish(PointerOnScreen(), Drop);
}

void TControl::Click()
{
    if (OnClick) {
        OnClick(this);
    }
}

void TControl::DblClick()
{
    if (OnDblClick) {
        OnDblClick(this);
    }
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseDown) {
        OnMouseDown(this, Button, Shift, X, Y);
    }
}

void TControl::MouseMove(TShiftState Shift, int X, int Y)
{
    if (OnMouseMove) {
        OnMouseMove(this, Shift, X, Y);
    }
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseUp) {
        OnMouseUp(this, Button, Shift, X, Y);
    }
}

void TControl::DoStartDrag(TDragObject*& DragObject)
{
    if (OnStartDrag) {
        OnStartDrag(this, DragObject);
    }
}

void TControl::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept)
{
    Accept = static_cast<bool>(OnDragOver);
    if (OnDragOver) {
        OnDragOver(this, Source, X, Y, State, Accept);
    }
}

void TControl::DragDrop(TObject* Source, int X, int Y)
{
    if (OnDragDrop) {
        OnDragDrop(this, Source, X, Y);
    }
}

void TControl::DoEndDrag(TObject* Target, int X, int Y)
{
    if (OnEndDrag) {
        OnEndDrag(this, Target, X, Y);
    }
}
