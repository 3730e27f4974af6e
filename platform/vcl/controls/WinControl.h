// Stands in for the class library's TWinControl: a control that can hold other controls, take the
// keyboard focus in tab order, and (for controls that draw with OpenGL) own a native window whose
// life reaches the control as WM_CREATE and WM_DESTROY messages.
#pragma once

#include "platform/vcl/classes/Properties.h"
#include "platform/vcl/controls/Control.h"
#include "platform/wintypes/WinTypes.h"

#include <vector>

namespace openglpanel::vcl {
class NativeWindowLink;
class WinControlEvents;
} // namespace openglpanel::vcl

struct OPENGLPANEL_API TCreateParams {
    DWORD Style = 0;
    DWORD ExStyle = 0;
    struct {
        UINT style = 0;
    } WindowClass;
    int X = 0, Y = 0, Width = 0, Height = 0;
};

struct OPENGLPANEL_API TMessage {
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;
};

class OPENGLPANEL_API TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;
    // A windowed control also takes the last place in its new parent's tab order.
    void SetParent(TWinControl* value) override;

    const char* ClassName() const override { return "TWinControl"; }
    static const TPropertyList& ClassProperties();
    const TPropertyList& PublishedProperties() const override { return ClassProperties(); }

    int ControlCount() const { return static_cast<int>(controls.size()); }
    TControl* Controls(int index) const { return controls[index]; }

    // Place among the parent's controls in tab order; -1 until the control has a parent.
    int TabOrder() const;
    void SetTabOrder(int value);
    bool TabStop() const { return tabStop; }
    void SetTabStop(bool value);
    bool CanFocus() const;
    bool Focused() const;
    void SetFocus();
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

    // Gives the control a native window of its own, which on Windows every windowed control has,
    // so that a program can draw on it with OpenGL: Handle then makes it on first use, and GetDC,
    // SetPixelFormat, wglCreateContext (or the WGL extension calls), wglMakeCurrent and SwapBuffers
    // take it as on Windows; the GL window follows the control's size, paints reach it as
    // WM_PAINT (TCustomControl's Paint, OnPaint), and Qt no longer paints the control. Without it
    // a control is drawn by the toolkit and its Handle is null. Set before or after the control is
    // shown; once given, the native window stays (false afterwards changes nothing).
    void SetNativeWindow(bool value);
    bool NativeWindow() const { return nativeWindow; }
    // The window-system handle; controls with a native window make it on first use.
    HWND Handle();
    bool HandleAllocated() const { return handle != nullptr; }
    // Destroys the native window and makes a new one, as the class library may do at any time.
    void RecreateWnd();
    // Destroys the native window now (WM_DESTROY first); a derived class calls it from its
    // destructor so that its own handler still runs.
    void DestroyWnd();

    // Message dispatch: the handled messages of a class, then DefaultHandler.
    virtual void Dispatch(void* Message);

    void Loaded() override;
    void AlignControls();

protected:
    // The class library's window creation parameters, fixed before each window is made.
    virtual void CreateParams(TCreateParams& Params);
    virtual void DefaultHandler(void* Message);
    // Controls that draw with OpenGL ask for a native window of their own (NativeWindow).
    virtual bool WantsNativeWindow() const { return nativeWindow; }
    // How the widget takes the focus besides Tab: by a click (edit boxes, track bars) or never.
    void SetClickFocus(bool value);
    // Controls the user works with (buttons, boxes, track bars): a tab stop, focused by a click.
    void TakeFocusLikeAnInputControl()
    {
        SetTabStop(true);
        SetClickFocus(true);
    }
    // TabStop published again with such a control's stream default, true.
    static TPropertyInfo InputControlTabStop();
    void WidgetCreated() override;
    QWidget* CreateWidget() override;
    QObject* CreateEventFilter() override;
    // The controls that follow this one's font take it again.
    void FontChanged() override;
    // The controls that follow this one's ShowHint take it again.
    void ShowHintChanged() override;
    void Realign() override { AlignControls(); }
    void ChangeScale(double factor) override;

    // Calls from the widget of a native-window control.
    friend class openglpanel::vcl::NativeWindowLink;
    void NativeWindowCreated();
    void NativeWindowAboutToBeDestroyed();
    void NativePaint();
    void NativeResized();

    // Focus and keys seen by the widget (the event filter calls them).
    friend class openglpanel::vcl::WinControlEvents;
    virtual void FocusEntered();
    virtual void FocusLeft();
    // A typed character; returns false to swallow the key.
    virtual bool KeyPressed(char&) { return true; }

private:
    friend class TControl;
    friend class TForm;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void FixupTabList();
    void CollectTabStops(std::vector<TWinControl*>& chain);

    std::vector<TControl*> controls;
    std::vector<TWinControl*> tabList;
    int loadedTabOrder = -1;
    bool tabStop = false;
    bool clickFocus = false;
    HWND handle = nullptr;
    TCreateParams params;
    bool nativeWindow = false;
    openglpanel::vcl::NativeWindowLink* nativeLink = nullptr; // a child of the widget, gone with it
};
