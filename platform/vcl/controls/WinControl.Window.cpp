// TWinControl's native window: made for the controls that draw with OpenGL (those that ask for it,
// and any control given one with SetNativeWindow), its life and paints reaching the control as
// window messages (WM_CREATE, WM_PAINT, WM_DESTROY).
#include "platform/vcl/controls/WinControl.h"

#include "platform/vcl/controls/NativeSurfaceWidget.h"
#include "platform/vcl/controls/NativeWindowHandover.h"
#include "platform/winapi/ClassLibraryBridge.h"

#include <QGuiApplication>
#include <QWidget>

using namespace openglpanel::vcl;

using namespace openglpanel::winapi;

QWidget* TWinControl::CreateWidget()
{
    if (WantsNativeWindow()) {
        auto* surface = new NativeSurfaceWidget();
        nativeLink = new NativeWindowLink(this, surface);
        return surface;
    }
    return new QWidget();
}

// A control whose widget exists keeps it and makes it native: its children and state stay where
// they are, and the GL window made on it covers what the toolkit drew there.
void TWinControl::SetNativeWindow(bool value)
{
    if (!value || nativeWindow) {
        return;
    }
    nativeWindow = true;
    if (widget != nullptr && nativeLink == nullptr) {
        widget->setAttribute(Qt::WA_DontCreateNativeAncestors);
        widget->setAttribute(Qt::WA_NoSystemBackground);
        nativeLink = new NativeWindowLink(this, widget);
        if (widget->testAttribute(Qt::WA_WState_Created)) {
            widget->winId(); // the toolkit made the widget's window already: WM_CREATE now
        }
    }
}

void TWinControl::CreateParams(TCreateParams& Params)
{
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
    if (handle == nullptr && WantsNativeWindow()) {
        Widget()->winId(); // makes the native window; WM_CREATE arrives on the way
    }
    return handle;
}

void TWinControl::RecreateWnd()
{
    if (nativeLink != nullptr) {
        nativeLink->Recreate();
    }
}

void TWinControl::DestroyWnd()
{
    if (nativeLink != nullptr) {
        nativeLink->Release();
    }
}

void TWinControl::NativeWindowCreated()
{
    CreateParams(params);
    // Without X11 or Wayland (a platform the user named) the window gets no handle, and the panel's
    // set-up fails with its message instead of the program crashing.
    WindowCallbacks callbacks;
    callbacks.invalidate = [this] { widget->update(); };
    // Width and Height are the native window's size in device pixels (see DevicePixels.h).
    handle = HandOverNativeWindow(*widget, Width(), Height(), callbacks);
    TMessage message{WM_CREATE, 0, 0, 0};
    Dispatch(&message);
}

void TWinControl::NativeWindowAboutToBeDestroyed()
{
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
    TMessage erase{WM_ERASEBKGND, 0, 0, 0};
    Dispatch(&erase);
    TMessage paint{WM_PAINT, 0, 0, 0};
    Dispatch(&paint);
}

void TWinControl::NativeResized()
{
    if (handle != nullptr) {
        NativeWindowResized(handle, Width(), Height());
    }
}

void TWinControl::Dispatch(void* Message)
{
    DefaultHandler(Message);
}

// Erasing is answered as done: a native window's pixels belong to OpenGL.
void TWinControl::DefaultHandler(void* Message)
{
    auto* message = static_cast<TMessage*>(Message);
    if (message->Msg == WM_ERASEBKGND) {
        message->Result = 1;
    }
}
