#include "platform/winapi/WindowSystemInUse.h"

#include "platform/x11/GlxWindowSystem.h"

namespace openglpanel::winapi {

wintypes::WindowSystem& WindowSystemInUse()
{
    return x11::GlxWindowSystem::Instance();
}

} // namespace openglpanel::winapi
