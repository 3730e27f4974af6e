// Lets the layer release what it keeps for a display when the display is closed, by whoever
// closes it: XCloseDisplay calls the hook while the connection is still open.
#pragma once

#include <X11/Xlib.h>

namespace openglpanel::x11 {

using DisplayCloseHook = int (*)(Display* display, XExtCodes* codes);

// Registers `hook` for `display`, as extension libraries do (XAddExtension, XESetCloseDisplay).
// False when Xlib could not make room for it.
bool CallAtDisplayClose(Display* display, DisplayCloseHook hook);

} // namespace openglpanel::x11
