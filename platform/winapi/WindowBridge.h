// The bridge between the class-library stand-in (over Qt) and this layer: not a Windows API. The
// toolkit hands over its native X windows here and installs the presenter of message boxes.
#pragma once

#include "platform/winapi/WinTypes.h"

#include <functional>

struct _XDisplay;
using Display = _XDisplay;

struct WindowCallbacks {
    std::function<void()> invalidate; // asks the toolkit to repaint the window
};

// The toolkit's native window exists on the toolkit's connection `toolkit` (the panel's
// WM_CREATE follows): gives it a window handle, whose GL side uses the layer's own connection to
// the same server. Null when the display or window is not usable.
HWND AttachNativeWindow(Display* toolkit, unsigned long xWindow, int width, int height,
                        WindowCallbacks callbacks);
// The native window changed size: the GL child window follows.
void NativeWindowResized(HWND window, int width, int height);
// The toolkit is about to destroy the native window (after the panel's WM_DESTROY): the GL child
// window goes, the window's DC and the GLX side of its contexts become unusable, and the handle
// is freed. Later calls with them fail with ERROR_INVALID_HANDLE.
void DetachNativeWindow(HWND window);

// Shows MessageBoxA's boxes modally and returns the button pressed. Without a presenter, the box
// is written to stderr as "caption: text" and answered IDOK.
void SetMessageBoxPresenter(std::function<int(const char* text, const char* caption, UINT type)> presenter);
