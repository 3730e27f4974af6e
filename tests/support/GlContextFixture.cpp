/*
 * Gives each test a fresh GLX context on one X connection and window that are made the first time
 * any fixture asks for them and then kept for the rest of the run. MakeSharedWindow picks a
 * double-buffered 8-bit RGB framebuffer configuration with a 24-bit depth buffer, creates a window
 * of its visual and waits until the window is mapped. TheWindow holds the result in a
 * function-local static. SetUp makes a context from that configuration current on the window, and
 * TearDown unbinds and destroys it, leaving the window for the next test.
 */
#include "tests/support/GlContextFixture.h"
#include "tests/support/XServerFixture.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

namespace {

// One connection and one mapped window for the whole run, made on first use: Xvfb now and then
// refuses a connection opened right after another one was closed, so the tests open theirs once.
struct SharedWindow {
    // The first field left null or zero shows which step of MakeSharedWindow failed, and SetUp
    // checks display and window to report it.
    Display* display = nullptr;
    GLXFBConfig config = nullptr;
    Window window = 0;
};

// Each failing step returns at once with only the fields filled so far, so a later field is never
// set without the earlier ones.
SharedWindow MakeSharedWindow()
{
    SharedWindow made;
    made.display = OpenTestDisplay();
    if (made.display == nullptr) {
        return made;
    }
    const int screen = DefaultScreen(made.display);
    // glXChooseFBConfig reads these as attribute/value pairs up to the None that ends the list.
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
    if (configs == nullptr || count == 0) {
        return made;
    }
    // Only the first match is kept, and the array itself is freed at once.
    made.config = configs[0];
    XFree(configs);
    XVisualInfo* visual = glXGetVisualFromFBConfig(made.display, made.config);
    if (visual == nullptr) {
        return made;
    }
    const Window root = RootWindow(made.display, screen);
    XSetWindowAttributes windowAttributes{};
    // A window whose visual may differ from the root's needs a colormap of its own visual, or
    // XCreateWindow fails with BadMatch.
    windowAttributes.colormap = XCreateColormap(made.display, root, visual->visual, AllocNone);
    // Structure events are selected so that the MapNotify below can be waited for.
    windowAttributes.event_mask = StructureNotifyMask;
    made.window = XCreateWindow(made.display, root, 0, 0, GlContextFixture::windowWidth,
                                GlContextFixture::windowHeight, 0, visual->depth, InputOutput, visual->visual,
                                CWColormap | CWEventMask, &windowAttributes);
    XFree(visual);
    XMapWindow(made.display, made.window);
    // XWindowEvent blocks and takes this window's structure events one by one, dropping any that
    // come before MapNotify, so no test draws into a window that is not yet viewable.
    for (XEvent event;;) {
        XWindowEvent(made.display, made.window, StructureNotifyMask, &event);
        if (event.type == MapNotify) {
            break;
        }
    }
    return made;
}

const SharedWindow& TheWindow()
{
    // Built once on the first call, so a failure then stays for the whole run: every later SetUp
    // sees the same empty fields and stops with the same message.
    static const SharedWindow shared = MakeSharedWindow();
    return shared;
}

} // namespace

void GlContextFixture::SetUp()
{
    const SharedWindow& shared = TheWindow();
    ASSERT_NE(shared.display, nullptr) << "these tests need an X server (run them under xvfb-run)";
    ASSERT_NE(shared.window, 0u) << "no double-buffered RGBA GLX configuration";
    // No share list is given, so each test's display lists and textures go away with its own
    // context.
    context = glXCreateNewContext(shared.display, shared.config, GLX_RGBA_TYPE, nullptr, True);
    ASSERT_NE(context, nullptr);
    MakeCurrent();
    glViewport(0, 0, windowWidth, windowHeight);
    // Drawing and reading both use the back buffer, so a test reads back what it has just drawn
    // without swapping buffers.
    glDrawBuffer(GL_BACK);
    glReadBuffer(GL_BACK);
}

void GlContextFixture::TearDown()
{
    const SharedWindow& shared = TheWindow();
    if (context != nullptr) {
        // The context is unbound before it is destroyed, so no later GL call runs on a destroyed
        // context.
        glXMakeCurrent(shared.display, 0, nullptr);
        glXDestroyContext(shared.display, static_cast<GLXContext>(context));
        context = nullptr;
    }
}

void GlContextFixture::ReleaseCurrent()
{
    glXMakeCurrent(TheWindow().display, 0, nullptr);
}

void GlContextFixture::MakeCurrent()
{
    const SharedWindow& shared = TheWindow();
    // ASSERT_TRUE in a void helper returns only from this helper; the calling test goes on unless
    // it checks HasFatalFailure.
    ASSERT_TRUE(glXMakeCurrent(shared.display, shared.window, static_cast<GLXContext>(context)));
}

void GlContextFixture::UsePixelProjection() const
{
    glViewport(0, 0, windowWidth, windowHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // With the 256 by 256 window, (0, 0) is the lower left corner of the window and (256, 256) its
    // upper right one, so one unit is one pixel.
    glOrtho(0, windowWidth, 0, windowHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

std::vector<GLfloat> GlContextFixture::CaptureFeedback(GLenum type, const std::function<void()>& draw) const
{
    // 1 << 21 is 2,097,152 floats, room for the feedback of a large drawing.
    std::vector<GLfloat> buffer(1 << 21);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), type, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    // glRenderMode gives the number of values written, or a negative number when the buffer
    // overflowed; the test is then marked failed but still goes on, and an empty buffer is
    // returned.
    const GLint used = glRenderMode(GL_RENDER);
    EXPECT_GE(used, 0) << "feedback buffer overflow";
    buffer.resize(used > 0 ? static_cast<std::size_t>(used) : 0);
    return buffer;
}
