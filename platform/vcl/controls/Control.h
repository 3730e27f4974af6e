// Stands in for the class library's TControl: a visible element with a parent, a place, an
// alignment, a caption, a font, a cursor and a hint, that raises the mouse events, shows its popup
// menu and takes part in drags. Each control is shown by a Qt widget that it owns.
#pragma once

#include "platform/vcl/classes/Closure.h"
#include "platform/vcl/classes/Component.h"
#include "platform/vcl/controls/Cursors.h"
#include "platform/vcl/controls/InputEvents.h"
#include "platform/vcl/graphics/Font.h"
#include "platform/wintypes/Export.h"

#include <memory>

class QObject;
class QWidget;
class TPopupMenu;
class TWinControl;
namespace openglpanel::vcl {
class ControlEvents;
class DragSession;
} // namespace openglpanel::vcl

// What a drag carries when OnStartDrag gives an object of its own; otherwise the source control
// itself is the drag's Source.
class OPENGLPANEL_API TDragObject : public TObject {
public:
    const char* ClassName() const override { return "TDragObject"; }
};

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

class OPENGLPANEL_API TControl : public TComponent {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    const char* ClassName() const override { return "TControl"; }
    static const TPropertyList& ClassProperties();
    const TPropertyList& PublishedProperties() const override { return ClassProperties(); }

    TWinControl* Parent() const { return parent; }
    virtual void SetParent(TWinControl* value);
    void SetParentComponent(TComponent* value) override;
    TComponent* ParentComponent() const override;

    int Left() const { return left; }
    int Top() const { return top; }
    int Width() const { return width; }
    int Height() const { return height; }
    void SetLeft(int value) { SetBounds(value, top, width, height); }
    void SetTop(int value) { SetBounds(left, value, width, height); }
    void SetWidth(int value) { SetBounds(left, top, value, height); }
    void SetHeight(int value) { SetBounds(left, top, width, value); }
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    int ClientWidth() const { return width; }
    int ClientHeight() const { return height; }

    TAlign Align() const { return align; }
    void SetAlign(TAlign value);
    bool Visible() const { return visible; }
    void SetVisible(bool value);
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    const AnsiString& Caption() const { return caption; }
    void SetCaption(const AnsiString& value);
    TFont* Font() { return &font; }
    void SetFont(const TFont& value) { font.Assign(value); }
    bool ParentFont() const { return parentFont; }
    void SetParentFont(bool value);
    TColor Color() const { return color; }
    void SetColor(TColor value) { color = value; }
    // The hint shows as a tooltip over the control while ShowHint holds; ParentShowHint makes
    // ShowHint follow the parent's. A hint "short|long" shows its short part.
    bool ShowHint() const { return showHint; }
    void SetShowHint(bool value);
    bool ParentShowHint() const { return parentShowHint; }
    void SetParentShowHint(bool value);
    const AnsiString& Hint() const { return hint; }
    void SetHint(const AnsiString& value);
    TCursor Cursor() const { return cursor; }
    void SetCursor(TCursor value);
    int HelpContext() const { return helpContext; }
    void SetHelpContext(int value) { helpContext = value; }
    // Shown by a right click over the control (or over a child that has none of its own).
    TPopupMenu* PopupMenu() const { return popupMenu; }
    void SetPopupMenu(TPopupMenu* value);

    // Drags between controls of the program. With dmAutomatic a press of the left button starts
    // one (instead of OnMouseDown); BeginDrag starts one at once or once the pointer has moved
    // Threshold pixels (-1: the desktop's distance). The drop, or EndDrag, ends it.
    TDragMode DragMode() const { return dragMode; }
    void SetDragMode(TDragMode value) { dragMode = value; }
    TCursor DragCursor() const { return dragCursor; }
    void SetDragCursor(TCursor value) { dragCursor = value; }
    void BeginDrag(bool Immediate, int Threshold = -1);
    void EndDrag(bool Drop);
    bool Dragging() const { return drag != nullptr; }
    // Raises OnDragDrop: the drag's Source was dropped at (X, Y) after OnDragOver accepted it.
    virtual void DragDrop(TObject* Source, int X, int Y);

    // Scales the place, the size and an own font's height by M / D, and those of the controls
    // held: how a form drawn for one screen is shown on a screen of more pixels per inch.
    void ScaleBy(int M, int D) { ChangeScale(static_cast<double>(M) / D); }

    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Asks for a repaint later / repaints now.
    virtual void Invalidate();
    virtual void Repaint();
    void BringToFront();

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnResize; // the base control's own resize event
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TStartDragEvent OnStartDrag;
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;
    TEndDragEvent OnEndDrag;

    // The widget that shows this control, made on first use (after construction, so that the
    // most derived class chooses it).
    QWidget* Widget();
    bool HasWidget() const { return widget != nullptr; }

protected:
    // The mouse and drag events as the class library raises them, one method each.
    virtual void Click();
    virtual void DblClick();
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void DoStartDrag(TDragObject*& DragObject);
    // Accept starts true when the control has an OnDragOver handler, false otherwise.
    virtual void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept);
    virtual void DoEndDrag(TObject* Target, int X, int Y);
    // Whether a press and release of the left button over the control raises Click; a button's
    // own widget reports its clicks instead.
    virtual bool ClickEvents() const { return true; }
    // The effective ShowHint or the hint changed: the tooltip follows.
    virtual void ShowHintChanged();
    void Notification(TComponent* AComponent, TOperation Operation) override;

    // Each kind of control makes its own widget, then shows its state on it.
    virtual QWidget* CreateWidget();
    virtual void WidgetCreated() {}
    // The filter that turns Qt's events on the widget into this control's events.
    virtual QObject* CreateEventFilter();
    // The caption or font changed: the widget shows it.
    virtual void CaptionChanged() {}
    virtual void FontChanged();
    // After a size change, even while loading: the controls this one holds are placed again.
    virtual void Realign() {}
    // After a size change: the base raises OnResize.
    virtual void Resize();
    // The work of ScaleBy, and of reading a form on a screen of another scale.
    virtual void ChangeScale(double factor);
    void ApplyBounds();
    friend class TWinControl;

    QWidget* widget = nullptr;

private:
    // The pointer input the widget's event filter hands over (Control.Mouse.cpp), in the order
    // the class library raises its events.
    friend class openglpanel::vcl::ControlEvents;
    friend class openglpanel::vcl::DragSession;
    void MousePressed(TMouseButton button, TShiftState shift, int x, int y, bool doubleClick);
    void MouseMoved(TShiftState shift, int x, int y);
    void MouseReleased(TMouseButton button, TShiftState shift, int x, int y);
    void ShowPopupMenu(int x, int y);
    // While ParentShowHint holds, ShowHint is the parent's.
    void AdoptParentShowHint();

    // While ParentFont holds, the font is the parent's: taken again whenever either changes.
    void AdoptParentFont();
    // The font was set on this control itself: it no longer follows its parent's.
    void OwnFontChanged();

    QObject* events = nullptr; // the event filter on the widget
    TWinControl* parent = nullptr;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    TAlign align = alNone;
    bool visible = true;
    bool enabled = true;
    bool parentFont = true;
    bool showHint = false;
    bool parentShowHint = true;
    bool clicked = false; // the left button went down over the control and may make a click
    TCursor cursor = crDefault;
    TCursor dragCursor = crDrag;
    TDragMode dragMode = dmManual;
    int helpContext = 0;
    TPopupMenu* popupMenu = nullptr;
    std::unique_ptr<openglpanel::vcl::DragSession> drag;
    AnsiString caption;
    AnsiString hint;
    TColor color = clBtnFace;
    TFont font;
};
