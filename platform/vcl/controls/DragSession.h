// A drag between controls of the program, internal to this layer: from BeginDrag to the drop, it
// finds the control under the pointer, asks it with OnDragOver whether it takes the drag, shows
// the source's drag cursor or the no-drop one, and ends with OnDragDrop on the target that took it
// and OnEndDrag on the source.
#pragma once

class TControl;
class TDragObject;
class TObject;

class TDragSession {
public:
    // Pending until the pointer has moved threshold pixels from (startX, startY) or Start is called.
    TDragSession(TControl* source, TDragObject* dragObject, int threshold, int startX, int startY);
    ~TDragSession();
    TDragSession(const TDragSession&) = delete;
    TDragSession& operator=(const TDragSession&) = delete;

    void Start();
    // The pointer is at (globalX, globalY) on the screen.
    void MovedTo(int globalX, int globalY);
    // Dropped there (drop) or given up: the target hears it leave, then takes the drop if it
    // accepted it, and the source hears the end with that target or none.
    void Finish(int globalX, int globalY, bool drop);

private:
    // What handlers get as Source: the drag object OnStartDrag gave, or the source control.
    TObject* Carried() const;
    void AskTarget(TControl* control, int globalX, int globalY, int state);

    TControl* source;
    TDragObject* dragObject;
    int threshold;
    int startX;
    int startY;
    bool active = false;
    TControl* target = nullptr;
    bool accepted = false;
};
