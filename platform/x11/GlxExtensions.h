// What the GLX of a display offers, as the client library and the server together can use it
// (glXQueryExtensionsString): asked once per screen and kept in the display's record.
#pragma once

#include "platform/wintypes/NameLists.h"
#include "platform/wintypes/Records.h"

namespace openglpanel::x11 {

// Whether the screen's GLX offers the extension, matched by its whole name.
bool GlxOffers(XDisplay* display, int screen, const char* extension);

// How a swap interval is set on the screen: GLX_EXT_swap_control (per drawable) first,
// GLX_MESA_swap_control (per context) otherwise, none when neither is offered (Xvfb).
enum class SwapControl { NotOffered, Ext, Mesa };
SwapControl SwapControlOf(XDisplay* display, int screen);

using wintypes::ListsName;

} // namespace openglpanel::x11
