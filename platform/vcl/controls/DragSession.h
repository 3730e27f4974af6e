// A drag between controls of the program, internal to this layer: from BeginDrag to the drop, it
// finds the control under the pointer, asks it with OnDragOver whether it takes the drag, shows
// the source's drag cursor or the no-drop one, and ends with OnDragDrop on the target that took it
// and OnEndDrag on the source.
#pragma once

#include <QPointF>

class TControl;
class TDragObject;
class TObject;

namespace openglpanel::vcl {

class DragSession {
public:
    // Points are the toolkit's, on the screen (PointerOnScreen). Pending until the pointer has
    // moved threshold device pixels from start or Start is called.
    DragSession(TControl* source, TDragObject* dragObject, int threshold, const QPointF& start);
    ~DragSession();
    DragSession(const DragSession&) = delete;
    DragSession& operator=(const DragSession&) = delete;

    void Start();
    void MovedTo(const QPointF& global);
    // Dropped there (drop) or given up: the target hears it leave, then takes the drop if it
    // accepted it, and the source hears the end with that target or none.
    void Finish(const QPointF& global, bool drop);

private:
    // What handlers get as Source: the drag object OnStartDrag gave, or the source control.
    TObject* Carried() const;
    void AskTarget(TControl* control, const QPointF& global, int state);

    TControl* source;
    TDragObject* dragObject;
    int threshold;
    QPointF start;
    bool active = false;
    TControl* target = nullptr;
    bool accepted = false;
};

} // namespace openglpanel::vcl
