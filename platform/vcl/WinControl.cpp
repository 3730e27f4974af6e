/*
 * Builds windowed controls on Qt widgets. The event filter turns focus, key, double-click and
 * window-resize events on a control's widget into OnEnter/OnExit, KeyPressed, OnDblClick and
 * SetBounds. For a control that wants a native window, NativeSurfaceWidget reports the X window's
 * creation, destruction, paints and resizes. The control answers by attaching or detaching its
 * handle and sending WM_CREATE, WM_DESTROY, WM_ERASEBKGND and WM_PAINT through Dispatch.
 * TWinControl also keeps its children and tab list, sorts the tab list by numbers noted while
 * loading, and lays out aligned children.
 */
#include "platform/vcl/WinControl.h"

#include "platform/vcl/ControlWidgets.h"
#include "platform/vcl/Properties.h"
#include "platform/vcl/TextCodec.h"
#include "platform/winapi/WindowBridge.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlatformSurfaceEvent>
#include <QWidget>

#include <algorithm>

// ---- Qt events to class-library events ------------------------------------------------------------

ControlEvents::ControlEvents(TControl* control) : QObject(control->Widget()), control(control) {}

// Acts only on the control's own widget and returns false, so Qt still handles the event; the one
// exception is a refused key. win is null for a control without a window, so focus and keys are
// ignored for it.
bool ControlEvents::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != control->Widget()) {
        return false;
    }
    auto* win = dynamic_cast<TWinControl*>(control);
    switch (event->type()) {
    case QEvent::FocusIn: {
        // Coming back to an active window is not entering a control.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (win != nullptr && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            win->FocusEntered();
        }
        break;
    }
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (win != nullptr && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            win->FocusLeft();
        }
        break;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Tab moves the focus; it is never a typed character for a control.
        if (win != nullptr && !key->text().isEmpty() && key->key() != Qt::Key_Tab &&
            key->key() != Qt::Key_Backtab) {
            char c = ToAnsiChar(key->text().at(0).unicode());
            // When KeyPressed answers false the event is eaten and the widget never sees the key.
            // When ToAnsiChar gives 0, the key passes on untouched.
            if (c != 0 && !win->KeyPressed(c)) {
                return true;
            }
        }
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (control->OnDblClick) {
            control->OnDblClick(control);
        }
        break;
    case QEvent::Resize:
        // A window resized by the window system (the form) or by alignment.
        if (control->Widget()->isWindow()) {
            const QSize size = static_cast<QResizeEvent*>(event)->size();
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

// ---- Native window of an OpenGL control -------------------------------------------------------------

NativeSurfaceWidget::NativeSurfaceWidget(TWinControl* control) : control(control)
{
    // Together these make a native window that Qt neither fills nor paints (paintEngine is null)
    // without making the widget's parents native too.
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_PaintOnScreen);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_DontCreateNativeAncestors);
}

// Once Release has cleared control, this behaves as a plain QWidget. attached makes created and
// about-to-be-destroyed alternate, so each runs once per native window even when Qt repeats the
// window id.
bool NativeSurfaceWidget::event(QEvent* event)
{
    if (control == nullptr) {
        return QWidget::event(event);
    }
    switch (event->type()) {
    case QEvent::WinIdChange:
        // Qt reports the id once the window exists, and again (same id) after reparenting.
        if (internalWinId() != 0 && !attached) {
            attached = true;
            control->NativeWindowCreated();
        }
        break;
    case QEvent::PlatformSurface:
        if (static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
                QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed &&
            attached) {
            attached = false;
            control->NativeWindowAboutToBeDestroyed();
        }
        break;
    case QEvent::Paint:
        // The paint event is taken here and never reaches QWidget::event, since there is no paint
        // engine for Qt to paint with.
        control->NativePaint();
        return true;
    case QEvent::Resize:
        control->NativeResized();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void NativeSurfaceWidget::Release()
{
    // WM_DESTROY is sent now, while the control still exists. Clearing control stops every later
    // event from calling back into it.
    if (control != nullptr && attached) {
        attached = false;
        control->NativeWindowAboutToBeDestroyed();
    }
    control = nullptr;
}

// The old handle is torn down first, so WM_DESTROY arrives while the old window still exists.
// destroy(true, false) removes this widget's native window but not those of its children, and
// create() makes a new one whose WinIdChange attaches it again. The widget is shown again only if
// it was visible before.
void NativeSurfaceWidget::Recreate()
{
    const bool wasVisible = isVisible();
    if (attached) {
        attached = false;
        control->NativeWindowAboutToBeDestroyed();
    }
    destroy(true, false);
    create();
    if (wasVisible) {
        show();
    }
}

// ---- TWinControl --------------------------------------------------------------------------------------

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl()
{
    // Children go before the window that holds theirs.
    while (!controls.empty()) {
        // Each SetParent(nullptr) must take the child out of controls, or this loop never ends.
        TControl* child = controls.back();
        child->SetParent(nullptr);
    }
}

// The list is built once and starts with TControl's properties. TabStop here defaults to false;
// InputControlTabStop gives the same property with true, for controls that take input.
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
    // Every child goes in controls, and only windowed children go in the tab list, in the order
    // they arrive.
    controls.push_back(control);
    if (auto* win = dynamic_cast<TWinControl*>(control)) {
        tabList.push_back(win);
    }
}

void TWinControl::RemoveControl(TControl* control)
{
    controls.erase(std::remove(controls.begin(), controls.end(), control), controls.end());
    tabList.erase(std::remove(tabList.begin(), tabList.end(), control), tabList.end());
}

int TWinControl::TabOrder() const
{
    // While loading, the noted number is given back unchanged. Otherwise the order is the index in
    // the parent's tab list, or -1 with no parent or when absent from that list.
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
    // A negative or too-large value puts the control last: with three others in the list, 7 gives
    // place 3.
    const int place =
        (value < 0 || value > static_cast<int>(list.size())) ? static_cast<int>(list.size()) : value;
    list.insert(list.begin() + place, this);
}

void TWinControl::FixupTabList()
{
    std::stable_sort(tabList.begin(), tabList.end(), [](TWinControl* a, TWinControl* b) {
        // Casting -1 to unsigned gives the largest value, and stable_sort keeps arrival order
        // among equal numbers. Noted numbers 2, -1 and 0 sort to 0, 2, -1.
        const unsigned ka = static_cast<unsigned>(a->loadedTabOrder); // -1 sorts last
        const unsigned kb = static_cast<unsigned>(b->loadedTabOrder);
        return ka < kb;
    });
}

void TWinControl::Loaded()
{
    // The tab list is sorted and children laid out only after the base class has done its loading.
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

QWidget* TWinControl::CreateWidget()
{
    if (WantsNativeWindow()) {
        return new NativeSurfaceWidget(this);
    }
    return new QWidget();
}

void TWinControl::WidgetCreated()
{
    // The focus policy can only be set once the widget exists; before that, SetTabStop only
    // records the value.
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
        // A tab stop takes focus by Tab and by click, clickFocus alone by click only, and neither
        // takes no focus.
        widget->setFocusPolicy(value ? Qt::StrongFocus : (clickFocus ? Qt::ClickFocus : Qt::NoFocus));
    }
}

void TWinControl::CollectTabStops(std::vector<TWinControl*>& chain)
{
    // Depth first: a child comes before its own children. The recursion runs for every child,
    // including children that were left out themselves.
    for (TWinControl* child : tabList) {
        if (child->TabStop() && child->Visible() && child->Enabled()) {
            chain.push_back(child);
        }
        child->CollectTabStops(chain);
    }
}

bool TWinControl::CanFocus() const
{
    // The same mapping as the focus policy: either a tab stop or click focus is enough.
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

// Top and bottom first, then left and right, then the client area: the class library's order.
void TWinControl::AlignControls()
{
    // A 200 by 100 control with an alTop child 20 high and an alClient child gives the client (0,
    // 20, 200, 80). Only the alClient size is clamped at 0, and hidden children take no space.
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

void TWinControl::CreateParams(TCreateParams& Params)
{
    // Reset first, so no value from an earlier call survives; the bounds are the control's current
    // ones.
    Params = TCreateParams{};
    Params.Style = WS_CHILD | WS_CLIPSIBLINGS;
    Params.WindowClass.style = CS_VREDRAW | CS_HREDRAW;
    Params.X = Left();
    Params.Y = Top();
    Params.Width = Width();
    Params.Height = Height();
}

HWND TWinControl::Handle()
{
    // For a control without a native window, no window is made and the result stays null.
    if (handle == nullptr && WantsNativeWindow()) {
        Widget()->winId(); // makes the native window; WM_CREATE arrives on the way
    }
    return handle;
}

void TWinControl::RecreateWnd()
{
    if (auto* surface = dynamic_cast<NativeSurfaceWidget*>(widget)) {
        surface->Recreate();
    }
}

void TWinControl::DestroyWnd()
{
    if (auto* surface = dynamic_cast<NativeSurfaceWidget*>(widget)) {
        surface->Release();
    }
}

void TWinControl::NativeWindowCreated()
{
    // CreateParams runs first so params hold the bounds at creation. The handle is attached before
    // WM_CREATE is sent, so handlers can use it. The invalidate callback asks Qt to repaint, and
    // that repaint comes back here as NativePaint.
    CreateParams(params);
    // Without X (a platform the user named) the window gets no handle, and the panel's set-up
    // fails with its message instead of the program crashing.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    WindowCallbacks callbacks;
    callbacks.invalidate = [this] { widget->update(); };
    handle = AttachNativeWindow(x11 != nullptr ? x11->display() : nullptr, widget->winId(), widget->width(),
                                widget->height(), callbacks);
    TMessage message{WM_CREATE, 0, 0, 0};
    Dispatch(&message);
}

void TWinControl::NativeWindowAboutToBeDestroyed()
{
    // A second call, or a call with no handle, does nothing. WM_DESTROY goes out while the handle
    // is still attached, and the handle is detached only after that.
    if (handle == nullptr) {
        return;
    }
    TMessage message{WM_DESTROY, 0, 0, 0};
    Dispatch(&message);
    DetachNativeWindow(handle);
    handle = nullptr;
}

void TWinControl::NativePaint()
{
    if (handle == nullptr) {
        return;
    }
    // Erase first and paint second, as Windows sends them.
    TMessage erase{WM_ERASEBKGND, 0, 0, 0};
    Dispatch(&erase);
    TMessage paint{WM_PAINT, 0, 0, 0};
    Dispatch(&paint);
}

void TWinControl::NativeResized()
{
    if (handle != nullptr) {
        NativeWindowResized(handle, widget->width(), widget->height());
    }
}

void TWinControl::Dispatch(void* Message)
{
    // Every message the native-window methods send passes through here to DefaultHandler.
    DefaultHandler(Message);
}

// Erasing is answered as done: a native window's pixels belong to OpenGL.
void TWinControl::DefaultHandler(void* Message)
{
    auto* message = static_cast<TMessage*>(Message);
    // Only WM_ERASEBKGND gets an answer; every other message keeps the Result it came with, 0
    // here.
    if (message->Msg == WM_ERASEBKGND) {
        message->Result = 1;
    }
}
