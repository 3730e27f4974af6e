// The toolkit's native X window as the layer's GL side sees it. The GL side uses the layer's own
// connection when that reaches the toolkit's server, so that GL's requests and waits never share
// a connection with the toolkit's event thread; the toolkit's own connection otherwise.
#pragma once

#include "platform/wintypes/Records.h"

#include <memory>

namespace openglpanel::x11 {

// A window record for the native window (display, screen, X window, size): no handle yet, no GL
// drawable. Null when the window cannot be named from the connection, or without a display.
std::unique_ptr<WindowRecord> RecordNativeWindow(XDisplay* toolkit, unsigned long xWindow, int width,
                                                 int height);

} // namespace openglpanel::x11
