/*
 * Holds TControl's state and mirrors it onto a Qt widget that is created lazily. Each setter
 * stores its value and pushes it to the widget only once one exists; geometry and visibility also
 * wait for a parent. SetParent is where a detached control takes its parent's font and ShowHint,
 * gets its bounds and visibility applied, and triggers alignment. The font and ShowHint follow the
 * parent until they are set on the control itself.
 */
#include "platform/vcl/controls/Control.h"

#include "platform/vcl/controls/ControlEvents.h"
#include "platform/vcl/controls/DevicePixels.h"

#include "platform/vcl/classes/Properties.h"
#include "platform/vcl/classes/TextCodec.h"
#include "platform/vcl/controls/DragSession.h"
#include "platform/vcl/controls/WinControl.h"
#include "platform/vcl/forms/Menus.h"

#include <QWidget>

#include <cmath>

using namespace openglpanel::vcl;

TControl::TControl(TComponent* AOwner) : TComponent(AOwner)
{
    // Any change made to the font through the control marks it as the control's own;
    // AdoptParentFont turns this notice off while it copies.
    font.OnChange = [this] { OwnFontChanged(); };
}

TControl::~TControl()
{
    // The parent drops this control from its list before anything of it is freed.
    if (parent != nullptr) {
        parent->RemoveControl(this);
    }
    // No event may reach this half-destroyed control while its widget goes.
    delete events;
    delete widget;
}

namespace {
// Listed in the declared order of TAlign.
const std::vector<const char*> kAlignNames = {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"};
}

const TPropertyList& TControl::ClassProperties()
{
    // Built once, on first call, on top of TComponent's properties; the four bounds properties
    // have no default value, while the rest have one.
    static const TPropertyList list = [] {
        using namespace published;
        TPropertyList l;
        l.Inherit(TComponent::ClassProperties());
        l.Add(Integer<TControl>(
            "Left", [](TControl& c) { return c.Left(); }, [](TControl& c, long long v) { c.SetLeft(int(v)); },
            std::nullopt));
        l.Add(Integer<TControl>(
            "Top", [](TControl& c) { return c.Top(); }, [](TControl& c, long long v) { c.SetTop(int(v)); },
            std::nullopt));
        l.Add(Integer<TControl>(
            "Width", [](TControl& c) { return c.Width(); },
            [](TControl& c, long long v) { c.SetWidth(int(v)); }, std::nullopt));
        l.Add(Integer<TControl>(
            "Height", [](TControl& c) { return c.Height(); },
            [](TControl& c, long long v) { c.SetHeight(int(v)); }, std::nullopt));
        l.Add(Enum<TControl, TAlign>(
            "Align", kAlignNames, [](TControl& c) { return c.Align(); },
            [](TControl& c, TAlign v) { c.SetAlign(v); }, alNone));
        l.Add(Bool<TControl>(
            "Visible", [](TControl& c) { return c.Visible(); }, [](TControl& c, bool v) { c.SetVisible(v); },
            true));
        l.Add(Bool<TControl>(
            "Enabled", [](TControl& c) { return c.Enabled(); }, [](TControl& c, bool v) { c.SetEnabled(v); },
            true));
        l.Add(published::Cursor<TControl>(
            "Cursor", [](TControl& c) { return c.Cursor(); }, [](TControl& c, TCursor v) { c.SetCursor(v); },
            crDefault));
        l.Add(Integer<TControl>(
            "HelpContext", [](TControl& c) { return c.HelpContext(); },
            [](TControl& c, long long v) { c.SetHelpContext(static_cast<int>(v)); }, 0));
        return l;
    }();
    return list;
}

QWidget* TControl::CreateWidget()
{
    return new QWidget();
}

QObject* TControl::CreateEventFilter()
{
    return new ControlEvents(this);
}

QWidget* TControl::Widget()
{
    if (widget == nullptr) {
        widget = CreateWidget();
        // The filter is made after widget is assigned, because the ControlEvents constructor calls
        // Widget(); the other order would recurse.
        events = CreateEventFilter();
        widget->installEventFilter(events);
        widget->setFont(device_pixels::ToQt(font));
        widget->setEnabled(enabled);
        // Pointer input belongs to the control under the pointer and never passes on to its
        // parent; moves are reported without a button held too.
        widget->setAttribute(Qt::WA_NoMousePropagation);
        widget->setMouseTracking(true);
        RegisterControlWidget(widget, this);
        ShowCursorOn(widget, cursor);
        ShowHintChanged();
        // Stays hidden until SetParent shows it as Visible says.
        widget->hide();
        // Called last, so a derived class sees the widget with font, cursor, tooltip and filter
        // already set.
        WidgetCreated();
    }
    return widget;
}

void TControl::SetParent(TWinControl* value)
{
    if (value == parent) {
        return;
    }
    if (parent != nullptr) {
        parent->RemoveControl(this);
    }
    parent = value;
    if (parent != nullptr) {
        Widget()->setParent(parent->Widget());
        parent->InsertControl(this);
        AdoptParentFont();
        AdoptParentShowHint();
        // Bounds can reach the widget only now; ApplyBounds does nothing without a parent.
        ApplyBounds();
        widget->setVisible(visible);
        if (align != alNone) {
            parent->AlignControls();
        }
    } else if (widget != nullptr) {
        // A widget with no parent is a top-level window in Qt, so it is hidden rather than shown
        // on its own.
        widget->setParent(nullptr);
        widget->hide();
    }
}

void TControl::SetParentComponent(TComponent* value)
{
    // A component that is not a TWinControl casts to null, which detaches the control.
    SetParent(dynamic_cast<TWinControl*>(value));
}

TComponent* TControl::ParentComponent() const
{
    return parent;
}

// At a fractional scale not every place and size in device pixels is one Qt can give a window:
// they become the nearest ones it can, so that the bounds are the native window's. Not while a
// form file is read: its numbers are scaled to the screen afterwards.
void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    if ((state & csLoading) == 0) {
        const QRect shown = device_pixels::ToQt(ALeft, ATop, AWidth, AHeight);
        ALeft = device_pixels::FromQt(shown.left());
        ATop = device_pixels::FromQt(shown.top());
        AWidth = device_pixels::FromQt(shown.width());
        AHeight = device_pixels::FromQt(shown.height());
    }
    // Computed before the fields are overwritten; a pure move neither realigns nor raises
    // OnResize.
    const bool resized = AWidth != width || AHeight != height;
    left = ALeft;
    top = ATop;
    width = AWidth;
    height = AHeight;
    ApplyBounds();
    if (resized) {
        Realign();
        if ((state & csLoading) == 0) {
            Resize();
        }
    }
}

void TControl::ApplyBounds()
{
    if (widget != nullptr && parent != nullptr) {
        widget->setGeometry(device_pixels::ToQt(left, top, width, height));
    }
}

void TControl::SetAlign(TAlign value)
{
    // The parent realigns even when the value is unchanged.
    align = value;
    if (parent != nullptr) {
        parent->AlignControls();
    }
}

void TControl::SetVisible(bool value)
{
    visible = value;
    if (parent != nullptr && widget != nullptr) {
        widget->setVisible(value);
    }
}

void TControl::SetEnabled(bool value)
{
    enabled = value;
    if (widget != nullptr) {
        widget->setEnabled(value);
    }
}

void TControl::SetCaption(const AnsiString& value)
{
    caption = value;
    CaptionChanged();
}

void TControl::SetParentFont(bool value)
{
    parentFont = value;
    AdoptParentFont();
}

// Assigned with the change notice off, so that taking the parent's font is not setting one.
void TControl::AdoptParentFont()
{
    if (!parentFont || parent == nullptr) {
        return;
    }
    font.OnChange = nullptr;
    font.Assign(*parent->Font());
    font.OnChange = [this] { OwnFontChanged(); };
    // Called directly because the change notice was off during Assign.
    FontChanged();
}

void TControl::OwnFontChanged()
{
    parentFont = false;
    FontChanged();
}

void TControl::FontChanged()
{
    if (widget != nullptr) {
        widget->setFont(device_pixels::ToQt(font));
    }
}

void TControl::Invalidate()
{
    // Widget() makes the widget first if there is none yet.
    Widget()->update();
}

void TControl::Repaint()
{
    Widget()->repaint();
}

void TControl::BringToFront()
{
    Widget()->raise();
}

void TControl::Resize()
{
    if (OnResize) {
        OnResize(this);
    }
}

// The right and bottom edges are scaled, not the size, so that controls that touched still touch.
void TControl::ChangeScale(double factor)
{
    // Example at factor 1.5 with left 11 and width 11: left becomes lround(16.5)=17 and the right
    // edge lround(33)=33, giving width 16. Scaling the width alone would give 17 and overlap a
    // neighbour that starts at 33.
    const auto scaled = [factor](int pixels) { return static_cast<int>(std::lround(pixels * factor)); };
    const int scaledLeft = scaled(left);
    const int scaledTop = scaled(top);
    SetBounds(scaledLeft, scaledTop, scaled(left + width) - scaledLeft, scaled(top + height) - scaledTop);
    // A font taken from the parent is scaled there.
    if (!parentFont || parent == nullptr) {
        font.SetHeight(scaled(font.Height()));
    }
}

void TControl::SetShowHint(bool value)
{
    showHint = value;
    // Setting ShowHint directly ends following the parent.
    parentShowHint = false;
    ShowHintChanged();
}

void TControl::SetParentShowHint(bool value)
{
    parentShowHint = value;
    AdoptParentShowHint();
}

void TControl::AdoptParentShowHint()
{
    if (parentShowHint && parent != nullptr) {
        showHint = parent->ShowHint();
        ShowHintChanged();
    }
}

void TControl::SetHint(const AnsiString& value)
{
    hint = value;
    ShowHintChanged();
}

void TControl::ShowHintChanged()
{
    if (widget == nullptr) {
        return;
    }
    const std::string text = hint.str();
    // For "Open|Opens a file" this gives "Open"; with no '|', find returns npos and the whole hint
    // is kept.
    const std::string shortHint = text.substr(0, text.find('|'));
    // When ShowHint is off the tooltip is emptied, not left as it was.
    widget->setToolTip(showHint ? ToQString(AnsiString(shortHint.c_str())) : QString());
}

void TControl::SetCursor(TCursor value)
{
    cursor = value;
    if (widget != nullptr) {
        ShowCursorOn(widget, value);
    }
}

void TControl::SetPopupMenu(TPopupMenu* value)
{
    if (popupMenu != nullptr) {
        // The old menu no longer notifies this control; the new one will tell Notification when it
        // is freed.
        popupMenu->RemoveFreeNotification(this);
    }
    popupMenu = value;
    if (value != nullptr) {
        value->FreeNotification(this);
    }
}

void TControl::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == popupMenu) {
        // The freed menu is forgotten, so ShowPopupMenu never reaches it.
        popupMenu = nullptr;
    }
}
