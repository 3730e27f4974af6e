// The baseline the panel is measured against on Wayland: a bare EGL client's window, drawn the way a
// hand-written Wayland program would draw it in a window of the toolkit's: a wl_surface of its own
// made a desynchronised subsurface of the toolkit's top-level surface, a wl_egl_window on it, an
// EGL window surface and a desktop OpenGL context of the configuration asked for, swap interval 0.
// No panel and no class-library stand-in. It shares the toolkit's connection (a subsurface must be
// on its parent's), with the requests it waits for on a queue of its own.
#pragma once

#include <EGL/egl.h>

class CompositorQueue;
struct wl_compositor;
struct wl_egl_window;
struct wl_subcompositor;
struct wl_subsurface;
struct wl_surface;

class BareEglSubsurface {
public:
    // A width x height window at (x, y) on the parent surface, opaque, above it, with the EGL
    // configuration whose EGL_CONFIG_ID is configId. Throws std::runtime_error when the compositor
    // or EGL refuses a step.
    BareEglSubsurface(CompositorQueue& compositor, wl_surface* parent, int x, int y, int width, int height,
                      EGLint configId);
    ~BareEglSubsurface();
    BareEglSubsurface(const BareEglSubsurface&) = delete;
    BareEglSubsurface& operator=(const BareEglSubsurface&) = delete;

    void MakeCurrent();
    void Release();
    void Swap();

    wl_surface* Surface() const { return surface; }
    EGLSurface EglSurface() const { return eglSurface; }
    int Width() const { return width; }
    int Height() const { return height; }

private:
    EGLDisplay egl = EGL_NO_DISPLAY;
    wl_compositor* compositor = nullptr;
    wl_subcompositor* subcompositor = nullptr;
    wl_surface* surface = nullptr;
    wl_subsurface* subsurface = nullptr;
    wl_egl_window* native = nullptr;
    EGLSurface eglSurface = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;
    bool intervalSet = false;
    int width;
    int height;
};
