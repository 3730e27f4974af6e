// Preloaded into a program whose cold start is measured (LD_PRELOAD): notes when a few milestones of
// its start-up happen, and at its first buffer swap, once the X server has the frame, writes them
// to the file descriptor named by BATEAU_FIRST_FRAME_FD and ends the process. Every time is
// CLOCK_MONOTONIC in nanoseconds, so it compares with the clock of the process that started it.
//
// The milestones are calls into shared libraries, the same on every side of a comparison:
//   started    the C library's start of the program: every library loaded, relocated, initialised
//   display    the first X connection opened (the toolkit's, in the program)
//   display2   the second X connection opened (the window layer's own, in the program)
//   configs    the first list of GLX configurations returned (the GL driver is loaded by then)
//   context    the first GLX context made (glXCreateNewContext, or glXCreateContextAttribsARB, which
//              Qt's GLX integration fetches through glXGetProcAddress)
//   texture0/1 the first and the last mipmap chain built
//   tess0/1    the first and the last polygon tessellated by GLU (outline fonts)
//   swap       the first swap, with the frame on the server
// and the size of the swapped window and of the viewport, so that a bare peer can draw the same.
#include "bench/MonotonicClock.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Milestones {
    long long started = 0, display = 0, display2 = 0, configs = 0, context = 0, texture0 = 0, texture1 = 0,
              tess0 = 0, tess1 = 0;
    int textures = 0;
};
Milestones milestones;

void NoteFirst(long long& at)
{
    if (at == 0) {
        at = MonotonicNanoseconds();
    }
}

template <typename Function> Function Next(const char* name)
{
    void* found = dlsym(RTLD_NEXT, name);
    if (found == nullptr) {
        std::fprintf(stderr, "first-frame probe: %s not found\n", name);
        std::_Exit(127);
    }
    return reinterpret_cast<Function>(found);
}

void Report(Display* display, GLXDrawable drawable, long long swap)
{
    Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    XGetGeometry(display, drawable, &root, &x, &y, &width, &height, &border, &depth);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const Milestones& m = milestones;
    char line[512];
    const int length = std::snprintf(
        line, sizeof line,
        "started=%lld display=%lld display2=%lld configs=%lld context=%lld texture0=%lld texture1=%lld "
        "textures=%d tess0=%lld tess1=%lld swap=%lld window=%ux%u viewport=%dx%d\n",
        m.started, m.display, m.display2, m.configs, m.context, m.texture0, m.texture1, m.textures, m.tess0,
        m.tess1, swap, width, height, viewport[2], viewport[3]);
    const char* fd = std::getenv("BATEAU_FIRST_FRAME_FD");
    if (fd != nullptr && length > 0) {
        const ssize_t written = write(std::atoi(fd), line, static_cast<std::size_t>(length));
        (void)written; // the reader sees a short line as a failed run
    }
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

// Replaces the C library's entry to note when the program proper starts.
int __libc_start_main(int (*main)(int, char**, char**), int argc, char** argv, void (*init)(), void (*fini)(),
                      void (*loaderFini)(), void* stackEnd)
{
    milestones.started = MonotonicNanoseconds();
    using Start =
        int (*)(int (*)(int, char**, char**), int, char**, void (*)(), void (*)(), void (*)(), void*);
    static const Start next = Next<Start>("__libc_start_main");
    return next(main, argc, argv, init, fini, loaderFini, stackEnd);
}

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

GLint gluBuild2DMipmaps(GLenum target, GLint components, GLsizei width, GLsizei height, GLenum format,
                        GLenum type, const void* data)
{
    NoteFirst(milestones.texture0);
    static const auto next =
        Next<GLint (*)(GLenum, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*)>("gluBuild2DMipmaps");
    const GLint result = next(target, components, width, height, format, type, data);
    milestones.texture1 = MonotonicNanoseconds();
    ++milestones.textures;
    return result;
}

void gluTessBeginPolygon(GLUtesselator* tessellator, GLvoid* data)
{
    NoteFirst(milestones.tess0);
    static const auto next = Next<void (*)(GLUtesselator*, GLvoid*)>("gluTessBeginPolygon");
    next(tessellator, data);
}

void gluTessEndPolygon(GLUtesselator* tessellator)
{
    static const auto next = Next<void (*)(GLUtesselator*)>("gluTessEndPolygon");
    next(tessellator);
    milestones.tess1 = MonotonicNanoseconds();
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
