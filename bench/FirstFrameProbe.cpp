// Preloaded into a program whose cold start is measured on X11 (LD_PRELOAD): notes when a few
// milestones of its start-up happen, and at its first buffer swap, once the X server has the frame,
// reports them (FirstFrameMilestones.h) and ends the process.
//
// The milestones are calls into shared libraries, the same on every side of a comparison; besides
// the ones every window system shares (FirstFrameMilestones.cpp):
//   display    the first X connection opened (the toolkit's, in the program)
//   display2   the second X connection opened (the window layer's own, in the program)
//   configs    the first list of GLX configurations returned (the GL driver is loaded by then)
//   context    the first GLX context made (glXCreateNewContext, or glXCreateContextAttribsARB, which
//              Qt's GLX integration fetches through glXGetProcAddress)
//   swap       the first swap, with the frame on the server
// and the size of the swapped window and of the viewport, so that a bare peer can draw the same.
#include "bench/FirstFrameMilestones.h"
#include "bench/MonotonicClock.h"

#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cstring>

namespace {

using first_frame::milestones;
using first_frame::Next;
using first_frame::NoteFirst;

void Report(Display* display, GLXDrawable drawable, long long swap)
{
    Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    XGetGeometry(display, drawable, &root, &x, &y, &width, &height, &border, &depth);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    first_frame::Report(swap, width, height, viewport[2], viewport[3]);
}

using CreateContextAttribs = GLXContext (*)(Display*, GLXFBConfig, GLXContext, Bool, const int*);
CreateContextAttribs fetchedCreateContextAttribs = nullptr;

GLXContext NotingCreateContextAttribs(Display* display, GLXFBConfig config, GLXContext share, Bool direct,
                                      const int* attributes)
{
    NoteFirst(milestones.context);
    return fetchedCreateContextAttribs(display, config, share, direct, attributes);
}

// A function fetched by name: glXCreateContextAttribsARB is handed out noted; the rest as they are.
__GLXextFuncPtr Fetched(const GLubyte* name, __GLXextFuncPtr found)
{
    if (found != nullptr &&
        std::strcmp(reinterpret_cast<const char*>(name), "glXCreateContextAttribsARB") == 0) {
        fetchedCreateContextAttribs = reinterpret_cast<CreateContextAttribs>(found);
        return reinterpret_cast<__GLXextFuncPtr>(&NotingCreateContextAttribs);
    }
    return found;
}

} // namespace

extern "C" {

Display* XOpenDisplay(const char* name)
{
    if (milestones.display != 0) {
        NoteFirst(milestones.display2);
    }
    NoteFirst(milestones.display);
    static const auto next = Next<Display* (*)(const char*)>("XOpenDisplay");
    return next(name);
}

GLXFBConfig* glXGetFBConfigs(Display* display, int screen, int* count)
{
    static const auto next = Next<GLXFBConfig* (*)(Display*, int, int*)>("glXGetFBConfigs");
    GLXFBConfig* configs = next(display, screen, count);
    NoteFirst(milestones.configs);
    return configs;
}

GLXFBConfig* glXChooseFBConfig(Display* display, int screen, const int* attributes, int* count)
{
    static const auto next = Next<GLXFBConfig* (*)(Display*, int, const int*, int*)>("glXChooseFBConfig");
    GLXFBConfig* configs = next(display, screen, attributes, count);
    NoteFirst(milestones.configs);
    return configs;
}

GLXContext glXCreateNewContext(Display* display, GLXFBConfig config, int renderType, GLXContext share,
                               Bool direct)
{
    NoteFirst(milestones.context);
    static const auto next =
        Next<GLXContext (*)(Display*, GLXFBConfig, int, GLXContext, Bool)>("glXCreateNewContext");
    return next(display, config, renderType, share, direct);
}

GLXContext glXCreateContextAttribsARB(Display* display, GLXFBConfig config, GLXContext share, Bool direct,
                                      const int* attributes)
{
    NoteFirst(milestones.context);
    static const auto next = Next<CreateContextAttribs>("glXCreateContextAttribsARB");
    return next(display, config, share, direct, attributes);
}

__GLXextFuncPtr glXGetProcAddressARB(const GLubyte* name)
{
    static const auto next = Next<__GLXextFuncPtr (*)(const GLubyte*)>("glXGetProcAddressARB");
    return Fetched(name, next(name));
}

__GLXextFuncPtr glXGetProcAddress(const GLubyte* name)
{
    static const auto next = Next<__GLXextFuncPtr (*)(const GLubyte*)>("glXGetProcAddress");
    return Fetched(name, next(name));
}

// The first frame is on screen once the server has handled the swap; the run ends there.
void glXSwapBuffers(Display* display, GLXDrawable drawable)
{
    static const auto next = Next<void (*)(Display*, GLXDrawable)>("glXSwapBuffers");
    next(display, drawable);
    XSync(display, False);
    Report(display, drawable, MonotonicNanoseconds());
    std::_Exit(0);
}

} // extern "C"
