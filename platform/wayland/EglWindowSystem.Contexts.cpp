// EGL contexts of the window system on Wayland: desktop OpenGL (eglBindAPI(EGL_OPENGL_API)), made
// with EGL_KHR_create_context's version, profile and flags when a program asks for them. The first
// make-current on a window's surface sets its swap interval to 0: a hidden window gets no frame
// callbacks, and a swap that waited for one would never return.
#include "platform/wayland/EglWindowSystem.h"

#include "platform/wayland/EglDrawable.h"
#include "platform/wayland/EglErrors.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace openglpanel::wayland {

namespace {

// The codes WGL_ARB_create_context gives for a context refused with attributes.
constexpr DWORD kInvalidVersion = 0x2095; // ERROR_INVALID_VERSION_ARB

// Owns one EGL context and the display it was made on; it is made only by CreateContext.
class EglContext final : public wintypes::GlContext {
public:
    EglContext(EGLDisplay display, EGLContext context) : display_(display), context_(context) {}
    ~EglContext() override
    {
        // Cleared from every drawable's last context before it is destroyed, so no step later
        // makes the dead context current.
        ForgetContext(context_);
        eglDestroyContext(display_, context_);
    }

    EGLDisplay DisplayOf() const { return display_; }
    EGLContext Context() const { return context_; }

private:
    EGLDisplay display_;
    EGLContext context_;
};

const EglContext& EglOf(const wintypes::GlContext& context)
{
    // An unchecked downcast: every GlContext handed to this window system must be one of its own
    // EglContexts.
    return static_cast<const EglContext&>(context);
}

} // namespace

wintypes::SystemResult EglWindowSystem::CreateContext(const WindowRecord& window,
                                                      const wintypes::ContextRequest& request,
                                                      wintypes::GlContext* shareWith,
                                                      std::unique_ptr<wintypes::GlContext>& made)
{
    // Egl() sets up and initialises the EGL display on its first call; null when it could not.
    EGLDisplay egl = Egl();
    if (egl == nullptr) {
        return {ERROR_INVALID_PIXEL_FORMAT, "no EGL display"};
    }
    // EGL binds the API per thread, so this is done before each creation to get desktop OpenGL
    // rather than GL ES.
    if (eglBindAPI(EGL_OPENGL_API) != EGL_TRUE) {
        return EglFailure("eglBindAPI(EGL_OPENGL_API)", eglGetError(), ERROR_INVALID_PIXEL_FORMAT);
    }
    std::vector<EGLint> attributes;
    // Without attributes the list is only EGL_NONE, and EGL makes a context of its default version
    // and profile.
    if (request.withAttributes) {
        attributes = {EGL_CONTEXT_MAJOR_VERSION_KHR,
                      request.majorVersion,
                      EGL_CONTEXT_MINOR_VERSION_KHR,
                      request.minorVersion,
                      EGL_CONTEXT_OPENGL_PROFILE_MASK_KHR,
                      request.profileMask,
                      EGL_CONTEXT_FLAGS_KHR,
                      request.flags};
    }
    attributes.push_back(EGL_NONE);
    const EGLContext shared = shareWith != nullptr ? EglOf(*shareWith).Context() : EGL_NO_CONTEXT;
    const EGLContext context = eglCreateContext(egl, window.config, shared, attributes.data());
    if (context == EGL_NO_CONTEXT) {
        const EGLint error = eglGetError();
        // With attributes, EGL_BAD_MATCH is reported as the code WGL_ARB_create_context gives for
        // a version or profile it cannot make; any other error goes through EglFailure with
        // ERROR_INVALID_PIXEL_FORMAT as the fallback.
        if (request.withAttributes && error == EGL_BAD_MATCH) {
            return {kInvalidVersion,
                    "eglCreateContext failed with EGL_BAD_MATCH: no such version or profile"};
        }
        return EglFailure("eglCreateContext", error, ERROR_INVALID_PIXEL_FORMAT);
    }
    made = std::make_unique<EglContext>(egl, context);
    return {};
}

wintypes::SystemResult EglWindowSystem::MakeCurrent(const WindowRecord& window, wintypes::GlContext& context)
{
    // The window must have a drawable, that is, SetPixelFormat must have run on it.
    EglDrawable& drawable = *DrawableOf(window);
    // If the toolkit has given the window another surface, the EGL surface is made anew on it
    // first, so the context is made current on the surface shown now.
    FollowToolkit(window, drawable);
    const EglContext& egl = EglOf(context);
    if (eglMakeCurrent(egl.DisplayOf(), drawable.surface, drawable.surface, egl.Context()) != EGL_TRUE) {
        return EglFailure("eglMakeCurrent", eglGetError(), ERROR_INVALID_HANDLE);
    }
    // Recorded only after a successful switch; Swap, SetSwapInterval and ReadPixels use it to make
    // the surface current again.
    drawable.lastContext = egl.Context();
    // The interval is given once per surface, at its first make-current, while it is current on
    // this thread.
    GiveSwapInterval(egl.DisplayOf(), drawable);
    return {};
}

wintypes::SystemResult EglWindowSystem::MakeCurrentWithoutDrawable(wintypes::GlContext& context)
{
    // Making a context current with no surface needs this extension; without it the call fails
    // with ERROR_INVALID_HANDLE.
    if (!Offers("EGL_KHR_surfaceless_context")) {
        return {ERROR_INVALID_HANDLE, "EGL_KHR_surfaceless_context is not offered"};
    }
    const EglContext& egl = EglOf(context);
    if (eglMakeCurrent(egl.DisplayOf(), EGL_NO_SURFACE, EGL_NO_SURFACE, egl.Context()) != EGL_TRUE) {
        return EglFailure("eglMakeCurrent", eglGetError(), ERROR_INVALID_HANDLE);
    }
    return {};
}

void EglWindowSystem::ReleaseCurrent(wintypes::GlContext& context)
{
    // Releases whatever is current on this thread, whichever context that is.
    eglMakeCurrent(EglOf(context).DisplayOf(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

bool EglWindowSystem::IsCurrent(const WindowRecord& window, const wintypes::GlContext& context) const
{
    // Current only when both the context and its draw surface are this window's.
    return eglGetCurrentContext() == EglOf(context).Context() &&
           eglGetCurrentSurface(EGL_DRAW) == DrawableOf(window)->surface;
}

bool EglWindowSystem::WhileCurrent(const WindowRecord& window, wintypes::GlContext& context,
                                   const std::function<void()>& use)
{
    const EglContext& egl = EglOf(context);
    // Switches to the window's surface with this context only when they are not current already;
    // the destructor restores what was current before, after use has run.
    const CurrentForTheStep current(egl.DisplayOf(), DrawableOf(window)->surface, egl.Context());
    if (current.Failed()) {
        // use is never called when the switch fails, for instance with the context current on
        // another thread.
        return false;
    }
    use();
    return true;
}

bool EglWindowSystem::AnyCurrent() const
{
    // Any context current on the calling thread counts, on any surface or none.
    return eglGetCurrentContext() != EGL_NO_CONTEXT;
}

} // namespace openglpanel::wayland
