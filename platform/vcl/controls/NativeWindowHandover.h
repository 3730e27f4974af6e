// Hands a control's native window over to the Windows layer, as the toolkit's platform has it: an
// X window on X11 (xcb), a wl_surface on Wayland. Internal to this layer.
#pragma once

#include "platform/winapi/ClassLibraryBridge.h"

class QWidget;

namespace openglpanel::vcl {

// Whether the toolkit runs as a Wayland client.
bool ToolkitOnWayland();
// After the toolkit is made: on Wayland, its wl_display goes to the Windows layer, which then
// draws through EGL there.
void HandOverToolkitDisplay();
// The handle of the widget's native window (made already), or null when the window cannot be
// used (a platform with neither X11 nor Wayland, a surface not there yet).
HWND HandOverNativeWindow(QWidget& widget, int width, int height, winapi::WindowCallbacks callbacks);

} // namespace openglpanel::vcl
