// A drag between the program's controls, raised as the class library does: OnStartDrag when it
// begins (BeginDrag), OnDragOver as the pointer enters, moves over and leaves a control, then
// OnDragDrop on the target that accepted and OnEndDrag on the source.
#include "platform/vcl/controls/DragSession.h"

#include "platform/vcl/controls/Control.h"
#include "platform/vcl/controls/ControlEvents.h"

#include <QPoint>
#include <QWidget>

#include <cstdlib>

TDragSession::TDragSession(TControl* source, TDragObject* dragObject, int threshold, int startX, int startY)
    : source(source), dragObject(dragObject), threshold(threshold), startX(startX), startY(startY)
{
}

TDragSession::~TDragSession()
{
    if (active) {
        EndDragCursor();
    }
}

TObject* TDragSession::Carried() const
{
    return dragObject != nullptr ? static_cast<TObject*>(dragObject) : source;
}

void TDragSession::Start()
{
    if (active) {
        return;
    }
    active = true;
    BeginDragCursor(crNoDrop);
    MovedTo(startX, startY);
}

void TDragSession::MovedTo(int globalX, int globalY)
{
    if (!active) {
        if (std::abs(globalX - startX) < threshold && std::abs(globalY - startY) < threshold) {
            return;
        }
        active = true;
        BeginDragCursor(crNoDrop);
    }
    TControl* over = ControlAt(globalX, globalY);
    if (over != target) {
        if (target != nullptr) {
            AskTarget(target, globalX, globalY, dsDragLeave);
        }
        target = over;
        accepted = false;
        if (target != nullptr) {
            AskTarget(target, globalX, globalY, dsDragEnter);
        }
    } else if (target != nullptr) {
        AskTarget(target, globalX, globalY, dsDragMove);
    }
    ChangeDragCursor(accepted ? source->DragCursor() : crNoDrop);
}

void TDragSession::AskTarget(TControl* control, int globalX, int globalY, int state)
{
    const QPoint local = control->Widget()->mapFromGlobal(QPoint(globalX, globalY));
    bool accept = false;
    control->DragOver(Carried(), local.x(), local.y(), static_cast<TDragState>(state), accept);
    if (state != dsDragLeave) {
        accepted = accept;
    }
}

void TDragSession::Finish(int globalX, int globalY, bool drop)
{
    TControl* dropTarget = active && drop && accepted ? target : nullptr;
    if (active) {
        EndDragCursor();
        active = false;
    }
    if (target != nullptr) {
        AskTarget(target, globalX, globalY, dsDragLeave);
    }
    QPoint at = source->Widget()->mapFromGlobal(QPoint(globalX, globalY));
    if (dropTarget != nullptr) {
        at = dropTarget->Widget()->mapFromGlobal(QPoint(globalX, globalY));
        dropTarget->DragDrop(Carried(), at.x(), at.y());
    }
    source->DoEndDrag(dropTarget, at.x(), at.y());
}
