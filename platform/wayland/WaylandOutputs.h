// What the compositor tells of its first output (wl_output: the current mode in pixels and the
// physical size), asked on a private event queue of the toolkit's display, so that the toolkit's
// own queue is left alone.
#pragma once

#include "platform/wintypes/WindowSystem.h"

struct wl_display;

namespace openglpanel::wayland {

// Zeros when the compositor announces no output.
wintypes::ScreenMetrics FirstOutputMetrics(wl_display* display);

} // namespace openglpanel::wayland
