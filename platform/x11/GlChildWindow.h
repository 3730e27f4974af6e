// The X child window that carries a window's GL drawable: made inside the toolkit's native
// window with the visual of the chosen configuration, because the native window has the root
// visual, which suits one GLX configuration only.
#pragma once

#include "platform/wintypes/Records.h"
#include "platform/wintypes/WindowSystem.h"

struct __GLXFBConfigRec;

namespace openglpanel::x11 {

// Makes, maps and records the child window (WindowRecord::glWindow, colormap); fails with the
// Windows code of the X error that stopped it.
wintypes::SystemResult CreateGlChildWindow(WindowRecord& window, __GLXFBConfigRec* config);
// Gives the child window the window's current size.
void ResizeGlChildWindow(WindowRecord& window);
void DestroyGlChildWindow(WindowRecord& window);

} // namespace openglpanel::x11
