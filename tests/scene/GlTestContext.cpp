/*
 * Opens one X display and one mapped window of GlTestContext's size on first use and keeps them
 * for the process; each test then creates its own GLX context on that window in SetUp and destroys
 * it in TearDown. A failure to open the display or find a configuration leaves the shared fields
 * null or zero, and SetUp's assertions report it, so every test fails the same way.
 */
#include "tests/scene/GlTestContext.h"
#include "tests/support/XServerFixture.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

namespace {

struct SharedWindow {
    Display* display = nullptr;
    GLXFBConfig config = nullptr;
    Window window = 0;
};

// Made on first use and kept until the process ends.
const SharedWindow& TheWindow()
{
    // A function-local static is initialised once, even under concurrent first calls, so the
    // display and window are made only once.
    static const SharedWindow shared = [] {
        SharedWindow made;
        made.display = OpenTestDisplay();
        if (made.display == nullptr) {
            return made;
        }
        const int screen = DefaultScreen(made.display);
        const int attributes[] = {GLX_X_RENDERABLE,
                                  True,
                                  GLX_DRAWABLE_TYPE,
                                  GLX_WINDOW_BIT,
                                  GLX_RENDER_TYPE,
                                  GLX_RGBA_BIT,
                                  GLX_X_VISUAL_TYPE,
                                  GLX_TRUE_COLOR,
                                  GLX_RED_SIZE,
                                  8,
                                  GLX_GREEN_SIZE,
                                  8,
                                  GLX_BLUE_SIZE,
                                  8,
                                  GLX_DEPTH_SIZE,
                                  24,
                                  GLX_DOUBLEBUFFER,
                                  True,
                                  None};
        int count = 0;
        GLXFBConfig* configs = glXChooseFBConfig(made.display, screen, attributes, &count);
        // Without a configuration the window stays 0, which SetUp reports as the missing GLX
        // configuration.
        if (configs == nullptr || count == 0) {
            return made;
        }
        made.config = configs[0];
        XFree(configs);
        XVisualInfo* visual = glXGetVisualFromFBConfig(made.display, made.config);
        const Window root = RootWindow(made.display, screen);
        XSetWindowAttributes windowAttributes{};
        // The window needs a colormap for the configuration's visual; CWColormap marks it as the
        // only attribute set in windowAttributes.
        windowAttributes.colormap = XCreateColormap(made.display, root, visual->visual, AllocNone);
        made.window =
            XCreateWindow(made.display, root, 0, 0, GlTestContext::windowWidth, GlTestContext::windowHeight,
                          0, visual->depth, InputOutput, visual->visual, CWColormap, &windowAttributes);
        XFree(visual);
        // Mapped and synced so that the window exists on the server before a context is made
        // current on it.
        XMapWindow(made.display, made.window);
        XSync(made.display, False);
        return made;
    }();
    return shared;
}

} // namespace

void GlTestContext::SetUp()
{
    const SharedWindow& shared = TheWindow();
    ASSERT_NE(shared.display, nullptr) << "these tests need an X server (run them under xvfb-run)";
    ASSERT_NE(shared.window, 0u) << "no double-buffered RGBA GLX configuration";
    // Requests direct rendering and shares no display lists with any other context.
    context = glXCreateNewContext(shared.display, shared.config, GLX_RGBA_TYPE, nullptr, True);
    ASSERT_NE(context, nullptr);
    MakeCurrent();
}

void GlTestContext::TearDown()
{
    const SharedWindow& shared = TheWindow();
    // context is still null when SetUp stopped before creating it; it is released from being
    // current before it is destroyed.
    if (context != nullptr) {
        glXMakeCurrent(shared.display, 0, nullptr);
        glXDestroyContext(shared.display, static_cast<GLXContext>(context));
        context = nullptr;
    }
}

void GlTestContext::MakeCurrent()
{
    const SharedWindow& shared = TheWindow();
    // A failed assertion here returns only from this function, so the caller goes on regardless.
    ASSERT_TRUE(glXMakeCurrent(shared.display, shared.window, static_cast<GLXContext>(context)));
}
