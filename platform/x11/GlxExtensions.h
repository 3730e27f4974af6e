// Whether the GLX of a display offers an extension, as the client library and the server together
// can use it (glXQueryExtensionsString), matched by its whole name.
#pragma once

#include "platform/wintypes/Records.h"

namespace openglpanel::x11 {

bool GlxOffers(XDisplay* display, int screen, const char* extension);

} // namespace openglpanel::x11
