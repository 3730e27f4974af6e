// What SetPixelFormat makes for a window on Wayland: the wl_egl_window on the toolkit's surface and
// the EGL window surface over it, kept in the window's record.
#pragma once

#include "platform/wintypes/Records.h"

#include <EGL/egl.h>

struct wl_egl_window;

namespace openglpanel::wayland {

struct EglDrawable {
    wl_egl_window* native = nullptr;
    EGLSurface surface = EGL_NO_SURFACE;
    int interval = 0;         // the swap interval asked for it
    bool intervalSet = false; // set once, at its first make-current
};

// The window's drawable; null before SetPixelFormat.
inline EglDrawable* DrawableOf(const WindowRecord& window)
{
    return static_cast<EglDrawable*>(window.drawable);
}

} // namespace openglpanel::wayland
