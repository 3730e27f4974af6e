// The window system the Windows calls run on (WindowSystem.h): EGL on Wayland once the toolkit has
// handed over its Wayland display (UseWaylandDisplay, ClassLibraryBridge.h), GLX on X11 otherwise.
// Every step of a call that needs the window system goes through it.
#pragma once

#include "platform/wintypes/WindowSystem.h"

namespace openglpanel::winapi {

wintypes::WindowSystem& WindowSystemInUse();

} // namespace openglpanel::winapi
