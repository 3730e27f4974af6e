// Stands in for the class library's TControl: a visible element with a parent, a place, an
// alignment, a caption and a font. Each control is shown by a Qt widget that it owns.
#pragma once

#include "platform/vcl/Closure.h"
#include "platform/vcl/Component.h"
#include "platform/vcl/Font.h"

class QObject;
class QWidget;
class TWinControl;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

class TControl : public TComponent {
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
    bool ShowHint() const { return showHint; }
    void SetShowHint(bool value) { showHint = value; }
    bool ParentShowHint() const { return parentShowHint; }
    void SetParentShowHint(bool value) { parentShowHint = value; }
    const AnsiString& Hint() const { return hint; }
    void SetHint(const AnsiString& value) { hint = value; }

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

    // The widget that shows this control, made on first use (after construction, so that the
    // most derived class chooses it).
    QWidget* Widget();
    bool HasWidget() const { return widget != nullptr; }

protected:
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
    AnsiString caption;
    AnsiString hint;
    TColor color = clBtnFace;
    TFont font;
};
