// A drag between the program's controls, raised as the class library does: OnStartDrag when it
// begins (BeginDrag), OnDragOver as the pointer enters, moves over and leaves a control, then
// OnDragDrop on the target that accepted and OnEndDrag on the source.
#include "platform/vcl/controls/DragSession.h"

#include "platform/vcl/controls/Control.h"
#include "platform/vcl/controls/ControlEvents.h"
#include "platform/vcl/controls/DevicePixels.h"

#include <cstdlib>

namespace openglpanel::vcl {

DragSession::DragSession(TControl* source, TDragObject* dragObject, int threshold, const QPointF& start)
    : source(source), dragObject(dragObject), threshold(threshold), start(start)
{
}

DragSession::~DragSession()
{
    if (active) {
        EndDragCursor();
    }
}

TObject* DragSession::Carried() const
{
    return dragObject != nullptr ? static_cast<TObject*>(dragObject) : source;
}

void DragSession::Start()
{
    if (active) {
        return;
    }
    active = true;
    BeginDragCursor(crNoDrop);
    MovedTo(start);
}

void DragSession::MovedTo(const QPointF& global)
{
    if (!active) {
        // The threshold is in the screen's pixels, as the source reports the pointer.
        const QPoint moved = device_pixels::FromQtGlobal(source->Widget(), global) -
                             device_pixels::FromQtGlobal(source->Widget(), start);
        if (std::abs(moved.x()) < threshold && std::abs(moved.y()) < threshold) {
            return;
        }
        active = true;
        BeginDragCursor(crNoDrop);
    }
    const QPoint pixel = global.toPoint();
    TControl* over = ControlAt(pixel.x(), pixel.y());
    if (over != target) {
        if (target != nullptr) {
            AskTarget(target, global, dsDragLeave);
        }
        target = over;
        accepted = false;
        if (target != nullptr) {
            AskTarget(target, global, dsDragEnter);
        }
    } else if (target != nullptr) {
        AskTarget(target, global, dsDragMove);
    }
    ChangeDragCursor(accepted ? source->DragCursor() : crNoDrop);
}

void DragSession::AskTarget(TControl* control, const QPointF& global, int state)
{
    const QPoint local = device_pixels::FromQtGlobal(control->Widget(), global);
    bool accept = false;
    control->DragOver(Carried(), local.x(), local.y(), static_cast<TDragState>(state), accept);
    if (state != dsDragLeave) {
        accepted = accept;
    }
}

void DragSession::Finish(const QPointF& global, bool drop)
{
    TControl* dropTarget = active && drop && accepted ? target : nullptr;
    if (active) {
        EndDragCursor();
        active = false;
    }
    if (target != nullptr) {
        AskTarget(target, global, dsDragLeave);
    }
    QPoint at = device_pixels::FromQtGlobal(source->Widget(), global);
    if (dropTarget != nullptr) {
        at = device_pixels::FromQtGlobal(dropTarget->Widget(), global);
        dropTarget->DragDrop(Carried(), at.x(), at.y());
    }
    source->DoEndDrag(dropTarget, at.x(), at.y());
}

} // namespace openglpanel::vcl
