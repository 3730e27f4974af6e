// The window system the Windows calls run on (WindowSystem.h): GLX on X11. Every step of a call
// that needs the window system goes through it.
#pragma once

#include "platform/wintypes/WindowSystem.h"

namespace openglpanel::winapi {

wintypes::WindowSystem& WindowSystemInUse();

} // namespace openglpanel::winapi
