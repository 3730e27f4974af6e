// What SetPixelFormat makes for a window on Wayland: the wl_egl_window on the toolkit's surface and
// the EGL window surface over it, kept in the window's record, with the context last made current
// on it. EGL swaps and reads only a surface current on the calling thread; Windows swaps and reads
// a window with no context current: a step that needs the surface current makes it so with that
// context for its time (CurrentForTheStep).
#pragma once

#include "platform/wintypes/Records.h"
#include "platform/wintypes/WindowSystem.h"

#include <EGL/egl.h>

struct wl_egl_window;

namespace openglpanel::wayland {

struct EglDrawable {
    void* toolkitSurface = nullptr; // the toolkit's wl_surface it is made on; null while hidden
    wl_egl_window* native = nullptr;
    EGLSurface surface = EGL_NO_SURFACE;
    int interval = 0;                        // the swap interval asked for it
    bool intervalSet = false;                // given to its present surface (GiveSwapInterval)
    EGLContext lastContext = EGL_NO_CONTEXT; // made current on it last; none once destroyed
    bool srgb = false;                       // made with the sRGB colour space
};

// The window's drawable; null before SetPixelFormat.
inline EglDrawable* DrawableOf(const WindowRecord& window)
{
    return static_cast<EglDrawable*>(window.drawable);
}

// The drawables alive, so that a context going away is forgotten by each.
void RememberDrawable(EglDrawable* drawable);
void ForgetDrawable(EglDrawable* drawable);
void ForgetContext(EGLContext context);

// The drawable's swap interval given to its surface, current on this thread, once after the surface
// is made: EGL's default of 1 would hold a swap until the compositor asks for a frame, which it
// does not for a window it does not show.
void GiveSwapInterval(EGLDisplay display, EglDrawable& drawable);

// The drawable's surface current on this thread for the time of a step: as it is when it is
// current already, otherwise with its last context, and then whatever was current before is made
// current again. Failed() when neither can be: the surface has never been current, or its context
// is current on another thread.
class CurrentForTheStep {
public:
    CurrentForTheStep(EGLDisplay display, const EglDrawable& drawable);
    // The same with that very context (a context looked into on its window).
    CurrentForTheStep(EGLDisplay display, EGLSurface surface, EGLContext context);
    ~CurrentForTheStep();
    CurrentForTheStep(const CurrentForTheStep&) = delete;
    CurrentForTheStep& operator=(const CurrentForTheStep&) = delete;

    const wintypes::SystemResult& Result() const { return result_; }
    bool Failed() const { return result_.Failed(); }

private:
    void MakeCurrent(EGLSurface surface, EGLContext context);

    bool switched_ = false;
    EGLDisplay previousDisplay_ = EGL_NO_DISPLAY;
    EGLSurface previousDraw_ = EGL_NO_SURFACE;
    EGLSurface previousRead_ = EGL_NO_SURFACE;
    EGLContext previousContext_ = EGL_NO_CONTEXT;
    EGLDisplay display_;
    wintypes::SystemResult result_;
};

} // namespace openglpanel::wayland
