// Preloaded into the program by a test: Xlib keeps its own I/O error handler, which calls exit()
// when the X server goes away, as the toolkit does when its connection breaks before the window
// layer's. The program must then end as cleanly as through the layer's own handler.
#include <X11/Xlib.h>

extern "C" XIOErrorHandler XSetIOErrorHandler(XIOErrorHandler /*handler*/)
{
    return nullptr;
}
