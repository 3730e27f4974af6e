/*
 * Picks the window system every Windows call runs on; the choice is made anew on each call.
 */
#include "platform/winapi/WindowSystemInUse.h"

#include "platform/wayland/EglWindowSystem.h"
#include "platform/x11/GlxWindowSystem.h"

namespace openglpanel::winapi {

wintypes::WindowSystem& WindowSystemInUse()
{
    // Wayland is checked first, so it takes precedence over X11 once its instance reports being in
    // use.
    if (wayland::EglWindowSystem& wayland = wayland::EglWindowSystem::Instance(); wayland.InUse()) {
        return wayland;
    }
    return x11::GlxWindowSystem::Instance();
}

} // namespace openglpanel::winapi
