// TWinControl's children: the controls it holds, their alignment, their tab order and the
// keyboard focus among them, and the font they take from it.
#include "platform/vcl/controls/WinControl.h"

#include "platform/vcl/classes/Properties.h"
#include "platform/vcl/controls/ControlEvents.h"

#include <QWidget>

#include <algorithm>

using namespace openglpanel::vcl;

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl()
{
    // Children go before the window that holds theirs.
    while (!controls.empty()) {
        TControl* child = controls.back();
        child->SetParent(nullptr);
    }
    // WM_DESTROY while the control is still one, before the toolkit deletes the widget.
    DestroyWnd();
}

const TPropertyList& TWinControl::ClassProperties()
{
    static const TPropertyList list = [] {
        using namespace published;
        TPropertyList l;
        l.Inherit(TControl::ClassProperties());
        l.Add(Integer<TWinControl>(
            "TabOrder", [](TWinControl& c) { return c.TabOrder(); },
            [](TWinControl& c, long long v) { c.SetTabOrder(static_cast<int>(v)); }, -1));
        l.Add(Bool<TWinControl>(
            "TabStop", [](TWinControl& c) { return c.TabStop(); },
            [](TWinControl& c, bool v) { c.SetTabStop(v); }, false));
        l.Add(EventProperty<TWinControl, TNotifyEvent>("OnEnter", &TWinControl::OnEnter));
        l.Add(EventProperty<TWinControl, TNotifyEvent>("OnExit", &TWinControl::OnExit));
        return l;
    }();
    return list;
}

void TWinControl::InsertControl(TControl* control)
{
    controls.push_back(control);
}

void TWinControl::SetParent(TWinControl* value)
{
    const bool moves = value != Parent();
    TControl::SetParent(value);
    if (moves && value != nullptr) {
        value->tabList.push_back(this);
    }
}

void TWinControl::RemoveControl(TControl* control)
{
    controls.erase(std::remove(controls.begin(), controls.end(), control), controls.end());
    tabList.erase(std::remove(tabList.begin(), tabList.end(), control), tabList.end());
}

int TWinControl::TabOrder() const
{
    if ((state & csLoading) != 0) {
        return loadedTabOrder;
    }
    if (Parent() == nullptr) {
        return -1;
    }
    const auto& list = Parent()->tabList;
    const auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// While a form file is read the numbers are only noted; the tab list is sorted by them once the
// whole form is read, so they need not come in order.
void TWinControl::SetTabOrder(int value)
{
    if ((state & csLoading) != 0) {
        loadedTabOrder = value;
        return;
    }
    if (Parent() == nullptr) {
        return;
    }
    auto& list = Parent()->tabList;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    const int place =
        (value < 0 || value > static_cast<int>(list.size())) ? static_cast<int>(list.size()) : value;
    list.insert(list.begin() + place, this);
}

void TWinControl::FixupTabList()
{
    std::stable_sort(tabList.begin(), tabList.end(), [](TWinControl* a, TWinControl* b) {
        const unsigned ka = static_cast<unsigned>(a->loadedTabOrder); // -1 sorts last
        const unsigned kb = static_cast<unsigned>(b->loadedTabOrder);
        return ka < kb;
    });
}

void TWinControl::Loaded()
{
    TControl::Loaded();
    FixupTabList();
    AlignControls();
}

TPropertyInfo TWinControl::InputControlTabStop()
{
    return published::Bool<TWinControl>(
        "TabStop", [](TWinControl& c) { return c.TabStop(); },
        [](TWinControl& c, bool v) { c.SetTabStop(v); }, true);
}

QObject* TWinControl::CreateEventFilter()
{
    return new WinControlEvents(this);
}

void TWinControl::WidgetCreated()
{
    SetTabStop(tabStop);
}

void TWinControl::SetClickFocus(bool value)
{
    clickFocus = value;
    SetTabStop(tabStop);
}

// Without a tab stop a control may still take the focus by a click, as the class library does.
void TWinControl::SetTabStop(bool value)
{
    tabStop = value;
    if (widget != nullptr) {
        widget->setFocusPolicy(value ? Qt::StrongFocus : (clickFocus ? Qt::ClickFocus : Qt::NoFocus));
    }
}

void TWinControl::CollectTabStops(std::vector<TWinControl*>& chain)
{
    for (TWinControl* child : tabList) {
        if (child->TabStop() && child->Visible() && child->Enabled()) {
            chain.push_back(child);
        }
        child->CollectTabStops(chain);
    }
}

bool TWinControl::CanFocus() const
{
    return Visible() && Enabled() && (tabStop || clickFocus);
}

bool TWinControl::Focused() const
{
    return widget != nullptr && widget->hasFocus();
}

void TWinControl::SetFocus()
{
    Widget()->setFocus(Qt::OtherFocusReason);
}

void TWinControl::FocusEntered()
{
    if (OnEnter) {
        OnEnter(this);
    }
}

void TWinControl::FocusLeft()
{
    if (OnExit) {
        OnExit(this);
    }
}

void TWinControl::ShowHintChanged()
{
    TControl::ShowHintChanged();
    for (TControl* control : controls) {
        control->AdoptParentShowHint();
    }
}

void TWinControl::FontChanged()
{
    TControl::FontChanged();
    for (TControl* child : controls) {
        child->AdoptParentFont();
    }
}

// The controls held are scaled after this one, then aligned again in the scaled client area.
void TWinControl::ChangeScale(double factor)
{
    TControl::ChangeScale(factor);
    for (TControl* child : controls) {
        child->ChangeScale(factor);
    }
    AlignControls();
}

// Top and bottom first, then left and right, then the client area: the class library's order.
void TWinControl::AlignControls()
{
    int left = 0, top = 0, right = Width(), bottom = Height();
    for (TAlign pass : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (TControl* c : controls) {
            if (c->Align() != pass || !c->Visible()) {
                continue;
            }
            switch (pass) {
            case alTop:
                c->SetBounds(left, top, right - left, c->Height());
                top += c->Height();
                break;
            case alBottom:
                bottom -= c->Height();
                c->SetBounds(left, bottom, right - left, c->Height());
                break;
            case alLeft:
                c->SetBounds(left, top, c->Width(), bottom - top);
                left += c->Width();
                break;
            case alRight:
                right -= c->Width();
                c->SetBounds(right, top, c->Width(), bottom - top);
                break;
            default:
                c->SetBounds(left, top, std::max(0, right - left), std::max(0, bottom - top));
                break;
            }
        }
    }
}
