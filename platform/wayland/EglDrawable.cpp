// The drawables' register and the surface made current for a step (see EglDrawable.h).
#include "platform/wayland/EglDrawable.h"

#include "platform/wayland/EglErrors.h"

#include <mutex>
#include <set>

namespace openglpanel::wayland {

namespace {

// The drawables alive, shared by every thread; the mutex guards the set, which only points at
// drawables and does not own them.
struct Drawables {
    std::mutex mutex;
    std::set<EglDrawable*> alive;
};

Drawables& TheDrawables()
{
    // A function-local static, made on first use and initialised once even when threads race to
    // it.
    static Drawables drawables;
    return drawables;
}

} // namespace

void RememberDrawable(EglDrawable* drawable)
{
    Drawables& drawables = TheDrawables();
    const std::lock_guard lock(drawables.mutex);
    drawables.alive.insert(drawable);
}

void ForgetDrawable(EglDrawable* drawable)
{
    Drawables& drawables = TheDrawables();
    const std::lock_guard lock(drawables.mutex);
    drawables.alive.erase(drawable);
}

void ForgetContext(EGLContext context)
{
    Drawables& drawables = TheDrawables();
    const std::lock_guard lock(drawables.mutex);
    // Every drawable whose last context is the one going away forgets it, so a later
    // CurrentForTheStep fails with ERROR_INVALID_HANDLE instead of making a destroyed context
    // current.
    for (EglDrawable* drawable : drawables.alive) {
        if (drawable->lastContext == context) {
            drawable->lastContext = EGL_NO_CONTEXT;
        }
    }
}

void GiveSwapInterval(EGLDisplay display, EglDrawable& drawable)
{
    if (!drawable.intervalSet) {
        // Applies to the surface current on this thread; the result is not checked, and the
        // interval counts as given either way.
        eglSwapInterval(display, drawable.interval);
        drawable.intervalSet = true;
    }
}

CurrentForTheStep::CurrentForTheStep(EGLDisplay display, const EglDrawable& drawable) : display_(display)
{
    // Already the draw surface here: nothing is switched, so the destructor restores nothing and
    // the step runs with whatever context is current.
    if (eglGetCurrentSurface(EGL_DRAW) == drawable.surface) {
        return;
    }
    // The surface has never been current, or its context has been destroyed (ForgetContext).
    if (drawable.lastContext == EGL_NO_CONTEXT) {
        result_ = {ERROR_INVALID_HANDLE, "no context has been current on the window"};
        return;
    }
    MakeCurrent(drawable.surface, drawable.lastContext);
}

CurrentForTheStep::CurrentForTheStep(EGLDisplay display, EGLSurface surface, EGLContext context)
    : display_(display)
{
    // Both the surface and the context must match; a right surface under another context is
    // switched too.
    if (eglGetCurrentSurface(EGL_DRAW) != surface || eglGetCurrentContext() != context) {
        MakeCurrent(surface, context);
    }
}

void CurrentForTheStep::MakeCurrent(EGLSurface surface, EGLContext context)
{
    // Kept before the switch so that the destructor can put them back.
    previousDisplay_ = eglGetCurrentDisplay();
    previousDraw_ = eglGetCurrentSurface(EGL_DRAW);
    previousRead_ = eglGetCurrentSurface(EGL_READ);
    previousContext_ = eglGetCurrentContext();
    if (eglMakeCurrent(display_, surface, surface, context) != EGL_TRUE) {
        // EGL_BAD_ACCESS: the context is current on another thread.
        result_ = EglFailure("eglMakeCurrent", eglGetError(), ERROR_BUSY);
        return;
    }
    // Set only on success, so a failed switch restores nothing.
    switched_ = true;
}

CurrentForTheStep::~CurrentForTheStep()
{
    if (!switched_) {
        return;
    }
    if (previousContext_ != EGL_NO_CONTEXT) {
        eglMakeCurrent(previousDisplay_, previousDraw_, previousRead_, previousContext_);
    } else {
        // Nothing was current before; eglGetCurrentDisplay then gives EGL_NO_DISPLAY, so the
        // release goes through this step's own display.
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
}

} // namespace openglpanel::wayland
