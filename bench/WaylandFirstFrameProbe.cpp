// Preloaded into a program whose cold start is measured as a native Wayland client (LD_PRELOAD):
// notes when a few milestones of its start-up happen, and once the compositor has shown its first
// frame, reports them (FirstFrameMilestones.h) and ends the process.
//
// The milestones are calls into shared libraries, the same on every side of a comparison; besides
// the ones every window system shares (FirstFrameMilestones.cpp):
//   display    the Wayland connection opened (the toolkit's)
//   configs    the first list of EGL configurations returned (the GL driver is loaded by then)
//   context    the first EGL context made
//   swap       the first frame on screen: the first eglSwapBuffers asks the compositor, with its
//              commit, for a frame callback, which comes once the compositor has drawn its output
//              with that frame in it (and not before the window it is in is shown)
// and the size of the swapped window (as last asked for, the view's) and of the viewport. The callback is
// awaited on a thread of the probe's own, on a queue of its own, while the program goes on: a panel's first
// frame may come before its form's window is shown, which the program's main thread has yet to do.
#include "bench/CompositorQueue.h"
#include "bench/FirstFrameMilestones.h"
#include "bench/MonotonicClock.h"

#include <EGL/egl.h>
#include <GL/gl.h>
#include <wayland-client.h>
#include <wayland-egl.h>

#include <map>
#include <mutex>
#include <thread>

namespace {

using first_frame::milestones;
using first_frame::Next;
using first_frame::NoteFirst;

// What the probe learns of the program's windows on the way to its first swap.
struct Windows {
    std::mutex mutex;
    wl_display* display = nullptr;
    std::map<wl_egl_window*, wl_surface*> surfaceOf;      // each wl_egl_window's wl_surface
    std::map<wl_egl_window*, std::pair<int, int>> sizeOf; // and the size last asked for it
    std::map<EGLSurface, wl_egl_window*> nativeOf;        // each EGL window surface's wl_egl_window
    bool swapped = false;
};
Windows windows;

void NoteWindowSurface(EGLSurface surface, void* native)
{
    if (surface != EGL_NO_SURFACE) {
        const std::lock_guard lock(windows.mutex);
        windows.nativeOf[surface] = static_cast<wl_egl_window*>(native);
    }
}

// At the first swap: the frame callback is asked for before the swap's commit, and awaited after.
void FirstSwap(EGLDisplay display, EGLSurface surface, EGLBoolean (*swap)(EGLDisplay, EGLSurface))
{
    wl_egl_window* native = nullptr;
    wl_surface* target = nullptr;
    std::pair<int, int> size;
    {
        const std::lock_guard lock(windows.mutex);
        const auto found = windows.nativeOf.find(surface);
        native = found != windows.nativeOf.end() ? found->second : nullptr;
        const auto of = windows.surfaceOf.find(native);
        target = of != windows.surfaceOf.end() ? of->second : nullptr;
        size = windows.sizeOf[native];
    }
    if (windows.display == nullptr || target == nullptr) {
        std::fprintf(stderr, "first-frame probe: the swapped surface's wl_surface is unknown\n");
        std::_Exit(127);
    }
    auto* compositor = new CompositorQueue(windows.display); // lives until the process ends
    compositor->AskFrameShown(target);
    swap(display, surface);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int width = size.first, height = size.second;
    const int viewportWidth = viewport[2], viewportHeight = viewport[3];
    std::thread([compositor, width, height, viewportWidth, viewportHeight] {
        compositor->WaitFrameShown(-1);
        first_frame::Report(MonotonicNanoseconds(), static_cast<unsigned>(width),
                            static_cast<unsigned>(height), viewportWidth, viewportHeight);
        std::_Exit(0);
    }).detach();
}

} // namespace

extern "C" {

wl_display* wl_display_connect(const char* name)
{
    NoteFirst(milestones.display);
    static const auto next = Next<wl_display* (*)(const char*)>("wl_display_connect");
    wl_display* display = next(name);
    const std::lock_guard lock(windows.mutex);
    if (windows.display == nullptr) {
        windows.display = display;
    }
    return display;
}

wl_egl_window* wl_egl_window_create(wl_surface* surface, int width, int height)
{
    static const auto next = Next<wl_egl_window* (*)(wl_surface*, int, int)>("wl_egl_window_create");
    wl_egl_window* native = next(surface, width, height);
    const std::lock_guard lock(windows.mutex);
    windows.surfaceOf[native] = surface;
    windows.sizeOf[native] = {width, height};
    return native;
}

void wl_egl_window_resize(wl_egl_window* native, int width, int height, int dx, int dy)
{
    static const auto next = Next<void (*)(wl_egl_window*, int, int, int, int)>("wl_egl_window_resize");
    next(native, width, height, dx, dy);
    const std::lock_guard lock(windows.mutex);
    windows.sizeOf[native] = {width, height};
}

EGLBoolean eglGetConfigs(EGLDisplay display, EGLConfig* configs, EGLint size, EGLint* count)
{
    static const auto next = Next<EGLBoolean (*)(EGLDisplay, EGLConfig*, EGLint, EGLint*)>("eglGetConfigs");
    const EGLBoolean listed = next(display, configs, size, count);
    NoteFirst(milestones.configs);
    return listed;
}

EGLBoolean eglChooseConfig(EGLDisplay display, const EGLint* attributes, EGLConfig* configs, EGLint size,
                           EGLint* count)
{
    static const auto next =
        Next<EGLBoolean (*)(EGLDisplay, const EGLint*, EGLConfig*, EGLint, EGLint*)>("eglChooseConfig");
    const EGLBoolean chosen = next(display, attributes, configs, size, count);
    NoteFirst(milestones.configs);
    return chosen;
}

EGLContext eglCreateContext(EGLDisplay display, EGLConfig config, EGLContext share, const EGLint* attributes)
{
    NoteFirst(milestones.context);
    static const auto next =
        Next<EGLContext (*)(EGLDisplay, EGLConfig, EGLContext, const EGLint*)>("eglCreateContext");
    return next(display, config, share, attributes);
}

EGLSurface eglCreateWindowSurface(EGLDisplay display, EGLConfig config, EGLNativeWindowType native,
                                  const EGLint* attributes)
{
    static const auto next = Next<EGLSurface (*)(EGLDisplay, EGLConfig, EGLNativeWindowType, const EGLint*)>(
        "eglCreateWindowSurface");
    const EGLSurface surface = next(display, config, native, attributes);
    NoteWindowSurface(surface, reinterpret_cast<void*>(native));
    return surface;
}

EGLSurface eglCreatePlatformWindowSurface(EGLDisplay display, EGLConfig config, void* native,
                                          const EGLAttrib* attributes)
{
    static const auto next = Next<EGLSurface (*)(EGLDisplay, EGLConfig, void*, const EGLAttrib*)>(
        "eglCreatePlatformWindowSurface");
    const EGLSurface surface = next(display, config, native, attributes);
    NoteWindowSurface(surface, native);
    return surface;
}

EGLBoolean eglSwapBuffers(EGLDisplay display, EGLSurface surface)
{
    static const auto next = Next<EGLBoolean (*)(EGLDisplay, EGLSurface)>("eglSwapBuffers");
    bool first = false;
    {
        const std::lock_guard lock(windows.mutex);
        first = !windows.swapped;
        windows.swapped = true;
    }
    if (first) {
        FirstSwap(display, surface, next);
        return EGL_TRUE;
    }
    return next(display, surface);
}

} // extern "C"
