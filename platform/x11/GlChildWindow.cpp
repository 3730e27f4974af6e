// The GL child window of a panel's native window: own visual and colormap, no background (so X
// never clears what GL drew), and no input events selected, so that pointer and key events pass
// on to the toolkit's window. Exposures are not reported: the toolkit repaints on its own.
#include "platform/x11/GlChildWindow.h"

#include "platform/x11/XErrorTrap.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>

namespace openglpanel::x11 {

namespace {

// X refuses windows of size 0; a 1-pixel window stands in until the toolkit lays the panel out.
unsigned int Extent(int size)
{
    return static_cast<unsigned int>(std::max(size, 1));
}

} // namespace

wintypes::SystemResult CreateGlChildWindow(WindowRecord& window, __GLXFBConfigRec* config)
{
    Display* display = window.display;
    XVisualInfo* visual = glXGetVisualFromFBConfig(display, config);
    if (visual == nullptr) {
        return {ERROR_INVALID_PIXEL_FORMAT, "the configuration has no visual"};
    }
    XErrorTrap trap(display);
    const Colormap colormap =
        XCreateColormap(display, RootWindow(display, visual->screen), visual->visual, AllocNone);
    XSetWindowAttributes attributes{};
    attributes.colormap = colormap;
    attributes.border_pixel = 0; // required when the depth differs from the parent's
    attributes.background_pixmap = None;
    attributes.event_mask = NoEventMask;
    const Window child = XCreateWindow(display, window.nativeWindow, 0, 0, Extent(window.width),
                                       Extent(window.height), 0, visual->depth, InputOutput, visual->visual,
                                       CWColormap | CWBorderPixel | CWBackPixmap | CWEventMask, &attributes);
    XMapWindow(display, child);
    XFree(visual);
    if (trap.SyncAndCheck()) {
        XDestroyWindow(display, child);
        XFreeColormap(display, colormap);
        XSync(display, False); // errors of the clean-up stay in this trap
        return trap.Failure(ERROR_GEN_FAILURE);
    }
    window.glWindow = child;
    window.colormap = colormap;
    return {};
}

void ResizeGlChildWindow(WindowRecord& window)
{
    if (window.glWindow == 0) {
        return;
    }
    XResizeWindow(window.display, window.glWindow, Extent(window.width), Extent(window.height));
    XFlush(window.display);
}

void DestroyGlChildWindow(WindowRecord& window)
{
    if (window.glWindow == 0) {
        return;
    }
    XErrorTrap trap(window.display);
    XDestroyWindow(window.display, window.glWindow);
    XFreeColormap(window.display, window.colormap);
    trap.SyncAndCheck(); // nobody to report to: the window is going away
    window.glWindow = 0;
    window.colormap = 0;
}

} // namespace openglpanel::x11
