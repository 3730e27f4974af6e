/*
 * Sets up a bare GLX window whose buffers match another context's, for side-by-side comparison.
 * CurrentBufferBits reads the sizes from the context current on the calling thread,
 * ChooseSameBuffers finds a framebuffer configuration with exactly those sizes, and the
 * constructor builds the window from that configuration. The window can be top-level or the child
 * of a plain top-level, on its own X connection or a borrowed one. Its size is pinned with
 * window-manager hints, and it is mapped before the context is created. The destructor releases
 * the context if it is current and tears the rest down in reverse order.
 */
#include "bench/BareGlxWindow.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdexcept>

// Needs a current context; samples stays 0 unless GL_SAMPLE_BUFFERS is nonzero, e.g. a 4×
// multisampled buffer reports 1 there and 4 for GL_SAMPLES.
GlBufferBits CurrentBufferBits()
{
    GlBufferBits bits;
    glGetIntegerv(GL_RED_BITS, &bits.red);
    glGetIntegerv(GL_GREEN_BITS, &bits.green);
    glGetIntegerv(GL_BLUE_BITS, &bits.blue);
    glGetIntegerv(GL_ALPHA_BITS, &bits.alpha);
    glGetIntegerv(GL_DEPTH_BITS, &bits.depth);
    glGetIntegerv(GL_STENCIL_BITS, &bits.stencil);
    GLint sampleBuffers = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    if (sampleBuffers != 0) {
        glGetIntegerv(GL_SAMPLES, &bits.samples);
    }
    return bits;
}

namespace {

// value starts at 0 and is returned as glXGetFBConfigAttrib leaves it.
int Attribute(Display* display, GLXFBConfig config, int name)
{
    int value = 0;
    glXGetFBConfigAttrib(display, config, name, &value);
    return value;
}

// glXChooseFBConfig puts the deepest buffers first, so the exact match, samples included, is
// looked for by hand.
GLXFBConfig ChooseSameBuffers(Display* display, const GlBufferBits& bits)
{
    // glXChooseFBConfig treats these sizes as minimums, so the list can hold deeper buffers that
    // the loop below rejects.
    const int request[] = {GLX_X_RENDERABLE,
                           True,
                           GLX_DRAWABLE_TYPE,
                           GLX_WINDOW_BIT,
                           GLX_RENDER_TYPE,
                           GLX_RGBA_BIT,
                           GLX_X_VISUAL_TYPE,
                           GLX_TRUE_COLOR,
                           GLX_DOUBLEBUFFER,
                           True,
                           GLX_RED_SIZE,
                           bits.red,
                           GLX_GREEN_SIZE,
                           bits.green,
                           GLX_BLUE_SIZE,
                           bits.blue,
                           GLX_ALPHA_SIZE,
                           bits.alpha,
                           GLX_DEPTH_SIZE,
                           bits.depth,
                           GLX_STENCIL_SIZE,
                           bits.stencil,
                           None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), request, &count);
    GLXFBConfig chosen = nullptr;
    // Takes the first configuration whose red, alpha, depth, stencil and sample counts all equal
    // the request, e.g. 24 depth, 8 stencil and 4 samples skips a 32-bit depth or 8-sample entry.
    for (int i = 0; i < count && chosen == nullptr; ++i) {
        const GLXFBConfig c = configs[i];
        if (Attribute(display, c, GLX_RED_SIZE) == bits.red &&
            Attribute(display, c, GLX_ALPHA_SIZE) == bits.alpha &&
            Attribute(display, c, GLX_DEPTH_SIZE) == bits.depth &&
            Attribute(display, c, GLX_STENCIL_SIZE) == bits.stencil &&
            Attribute(display, c, GLX_SAMPLES) == bits.samples) {
            chosen = c;
        }
    }
    // The list is freed whether or not a match was found; only the chosen handle is kept.
    if (configs != nullptr) {
        XFree(configs);
    }
    return chosen;
}

} // namespace

BareGlxWindow::BareGlxWindow(int x, int y, int width, int height, const GlBufferBits& bits, const char* title,
                             Placement placement, _XDisplay* sharedDisplay)
{
    // ownsDisplay later decides whether the destructor closes the connection and whether the
    // constructor waits for Expose itself.
    ownsDisplay = sharedDisplay == nullptr;
    display = ownsDisplay ? XOpenDisplay(nullptr) : sharedDisplay;
    if (display == nullptr) {
        throw std::runtime_error("bare GLX window: no X display");
    }
    const GLXFBConfig config = ChooseSameBuffers(display, bits);
    XVisualInfo* visual = config != nullptr ? glXGetVisualFromFBConfig(display, config) : nullptr;
    if (visual == nullptr) {
        if (ownsDisplay) {
            XCloseDisplay(display);
        }
        throw std::runtime_error(
            "bare GLX window: no double-buffered TrueColor configuration with those buffers and samples");
    }
    const Window root = RootWindow(display, visual->screen);
    // The plain parent uses the root's depth and visual and only asks for structure events.
    if (placement == Placement::InsideATopLevel) {
        XSetWindowAttributes plain{};
        plain.event_mask = StructureNotifyMask;
        topLevel =
            XCreateWindow(display, root, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                          CopyFromParent, InputOutput, CopyFromParent, CWEventMask, &plain);
    }
    // The GL window's visual can differ from its parent's, so it gets a colormap of its own visual
    // rather than inheriting one.
    colormap = XCreateColormap(display, root, visual->visual, AllocNone);
    XSetWindowAttributes attributes{};
    attributes.colormap = colormap;
    attributes.border_pixel = 0;
    // With no background pixmap, the server does not clear the window on exposure, so it paints
    // nothing over GL frames.
    attributes.background_pixmap = None;
    attributes.event_mask = StructureNotifyMask | ExposureMask;
    const bool inside = topLevel != 0;
    // A child sits at (0, 0) in its parent, while a top-level window takes (x, y) on the root.
    window = XCreateWindow(display, inside ? topLevel : root, inside ? 0 : x, inside ? 0 : y,
                           static_cast<unsigned>(width), static_cast<unsigned>(height), 0, visual->depth,
                           InputOutput, visual->visual,
                           CWColormap | CWBorderPixel | CWBackPixmap | CWEventMask, &attributes);
    XFree(visual);
    // The window the window manager sees: the GL window itself, or its plain parent.
    const Window managed = inside ? topLevel : window;
    // A fixed size, so that the window manager keeps the size asked for.
    XSizeHints* hints = XAllocSizeHints();
    // Equal minimum and maximum sizes leave the window manager no room to resize; USPosition asks
    // it to keep (x, y).
    hints->flags = USPosition | PMinSize | PMaxSize;
    hints->x = x;
    hints->y = y;
    hints->min_width = hints->max_width = width;
    hints->min_height = hints->max_height = height;
    XSetWMNormalHints(display, managed, hints);
    XFree(hints);
    XStoreName(display, managed, title);
    // The child is mapped first, so it appears together with its parent when the parent is mapped.
    if (inside) {
        XMapWindow(display, window);
    }
    XMapWindow(display, managed);
    // The toolkit reads the events of its own connection; there a round trip has to do.
    for (XEvent event; ownsDisplay;) {
        XNextEvent(display, &event);
        if (event.type == Expose && event.xexpose.window == window) {
            break;
        }
    }
    XSync(display, False);
    // Direct rendering is requested, with no context to share objects with.
    context = glXCreateNewContext(display, config, GLX_RGBA_TYPE, nullptr, True);
    if (context == nullptr) {
        // Destroying the top-level window also destroys its child, so one call removes both
        // placements.
        XDestroyWindow(display, topLevel != 0 ? topLevel : window);
        XFreeColormap(display, colormap);
        if (ownsDisplay) {
            XCloseDisplay(display);
        }
        throw std::runtime_error("bare GLX window: glXCreateNewContext failed");
    }
    Window rootReturn = 0;
    int at = 0;
    unsigned w = 0, h = 0, border = 0, depth = 0;
    // Read after mapping, so width and height are the server's; both coordinates land in the
    // discarded at.
    XGetGeometry(display, window, &rootReturn, &at, &at, &w, &h, &border, &depth);
    this->width = static_cast<int>(w);
    this->height = static_cast<int>(h);
}

// The context goes before the window it draws to, and destroying the top-level window also takes
// the GL child.
BareGlxWindow::~BareGlxWindow()
{
    if (glXGetCurrentContext() == context) {
        Release();
    }
    glXDestroyContext(display, context);
    XDestroyWindow(display, topLevel != 0 ? topLevel : window);
    XFreeColormap(display, colormap);
    if (ownsDisplay) {
        XCloseDisplay(display);
    }
}

void BareGlxWindow::MakeCurrent()
{
    // The GL window serves as both draw and read drawable.
    glXMakeContextCurrent(display, window, window, context);
}

void BareGlxWindow::Release()
{
    glXMakeContextCurrent(display, None, None, nullptr);
}

void BareGlxWindow::Swap()
{
    glXSwapBuffers(display, window);
}

void BareGlxWindow::Flush()
{
    XFlush(display);
}

void BareGlxWindow::WaitForServer()
{
    XSync(display, False);
}

// Translates the GL window's origin to root coordinates, which accounts for any parent or
// window-manager frame; each call is a round trip.
int BareGlxWindow::ScreenX() const
{
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return x;
}

int BareGlxWindow::ScreenY() const
{
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return y;
}

// XSync with False keeps queued events rather than discarding them.
void WaitForServer(_XDisplay* display)
{
    XSync(display, False);
}
