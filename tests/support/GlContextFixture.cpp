#include "tests/support/GlContextFixture.h"
#include "tests/support/XServerFixture.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

struct GlContextFixture::Native {
    Display* display = nullptr;
    Colormap colormap = 0;
    Window window = 0;
    GLXContext context = nullptr;

    ~Native()
    {
        if (display == nullptr)
            return;
        glXMakeCurrent(display, 0, nullptr);
        if (context != nullptr)
            glXDestroyContext(display, context);
        if (window != 0)
            XDestroyWindow(display, window);
        if (colormap != 0)
            XFreeColormap(display, colormap);
        XCloseDisplay(display);
    }
};

void GlContextFixture::SetUp()
{
    native = std::make_shared<Native>();
    native->display = OpenTestDisplay();
    ASSERT_NE(native->display, nullptr) << "these tests need an X server (run them under xvfb-run)";
    Display* display = native->display;
    const int screen = DefaultScreen(display);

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
    GLXFBConfig* configs = glXChooseFBConfig(display, screen, attributes, &count);
    ASSERT_TRUE(configs != nullptr && count > 0) << "no double-buffered RGBA GLX configuration";
    const GLXFBConfig config = configs[0];
    XFree(configs);
    XVisualInfo* visual = glXGetVisualFromFBConfig(display, config);
    ASSERT_NE(visual, nullptr);

    const Window root = RootWindow(display, screen);
    native->colormap = XCreateColormap(display, root, visual->visual, AllocNone);
    XSetWindowAttributes windowAttributes{};
    windowAttributes.colormap = native->colormap;
    windowAttributes.event_mask = StructureNotifyMask;
    native->window = XCreateWindow(display, root, 0, 0, windowWidth, windowHeight, 0, visual->depth,
                                   InputOutput, visual->visual, CWColormap | CWEventMask, &windowAttributes);
    XFree(visual);
    XMapWindow(display, native->window);
    for (XEvent event;;) {
        XWindowEvent(display, native->window, StructureNotifyMask, &event);
        if (event.type == MapNotify)
            break;
    }
    native->context = glXCreateNewContext(display, config, GLX_RGBA_TYPE, nullptr, True);
    ASSERT_NE(native->context, nullptr);
    MakeCurrent();
    glViewport(0, 0, windowWidth, windowHeight);
    glDrawBuffer(GL_BACK);
    glReadBuffer(GL_BACK);
}

void GlContextFixture::TearDown()
{
    native.reset();
}

void GlContextFixture::ReleaseCurrent()
{
    glXMakeCurrent(native->display, 0, nullptr);
}

void GlContextFixture::MakeCurrent()
{
    ASSERT_TRUE(glXMakeCurrent(native->display, native->window, native->context));
}

void GlContextFixture::UsePixelProjection() const
{
    glViewport(0, 0, windowWidth, windowHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, windowWidth, 0, windowHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

std::vector<GLfloat> GlContextFixture::CaptureFeedback(GLenum type, const std::function<void()>& draw) const
{
    std::vector<GLfloat> buffer(1 << 21);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), type, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint used = glRenderMode(GL_RENDER);
    EXPECT_GE(used, 0) << "feedback buffer overflow";
    buffer.resize(used > 0 ? static_cast<std::size_t>(used) : 0);
    return buffer;
}
