// GLX contexts of the window system on X11: made with glXCreateNewContext, or with
// glXCreateContextAttribsARB when a version, profile or flags are asked for, each on the display
// of the window it is made for.
#include "platform/x11/GlxWindowSystem.h"

#include "platform/x11/XErrorTrap.h"

#include <GL/glx.h>

namespace openglpanel::x11 {

namespace {

class GlxContext final : public wintypes::GlContext {
public:
    GlxContext(Display* display, GLXContext context) : display_(display), context_(context) {}
    ~GlxContext() override
    {
        XErrorTrap trap(display_);
        glXDestroyContext(display_, context_);
        trap.SyncAndCheck(); // nobody to report to: the context is going away
    }

    Display* DisplayOf() const { return display_; }
    GLXContext Context() const { return context_; }

private:
    Display* display_;
    GLXContext context_;
};

const GlxContext& Glx(const wintypes::GlContext& context)
{
    return static_cast<const GlxContext&>(context);
}

using CreateContextAttribs = GLXContext (*)(Display*, GLXFBConfig, GLXContext, Bool, const int*);

CreateContextAttribs CreateContextAttribsFunction()
{
    static const auto function = reinterpret_cast<CreateContextAttribs>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCreateContextAttribsARB")));
    return function;
}

} // namespace

wintypes::SystemResult GlxWindowSystem::CreateContext(const WindowRecord& window,
                                                      const wintypes::ContextRequest& request,
                                                      wintypes::GlContext* shareWith,
                                                      std::unique_ptr<wintypes::GlContext>& made)
{
    Display* display = window.display;
    auto* config = static_cast<GLXFBConfig>(window.config);
    const GLXContext shared = shareWith != nullptr ? Glx(*shareWith).Context() : nullptr;
    XErrorTrap trap(display);
    GLXContext context = nullptr;
    if (!request.withAttributes) {
        // A compatibility context: the panel and the scene use OpenGL 1.1 and display lists.
        context = glXCreateNewContext(display, config, GLX_RGBA_TYPE, shared, True);
    } else if (CreateContextAttribs create = CreateContextAttribsFunction(); create != nullptr) {
        const int list[] = {GLX_CONTEXT_MAJOR_VERSION_ARB,
                            request.majorVersion,
                            GLX_CONTEXT_MINOR_VERSION_ARB,
                            request.minorVersion,
                            GLX_CONTEXT_PROFILE_MASK_ARB,
                            request.profileMask,
                            GLX_CONTEXT_FLAGS_ARB,
                            request.flags,
                            None};
        context = create(display, config, shared, True, list);
    }
    if (trap.SyncAndCheck() || context == nullptr) {
        if (context != nullptr) {
            glXDestroyContext(display, context);
        }
        if (request.withAttributes) {
            return {trap.RefusedContextCode(),
                    trap.Failed() ? trap.Describe() : "glXCreateContextAttribsARB gave no context"};
        }
        // Mesa refuses an indirect context (a server reached over the network) on its side.
        return trap.Failed() ? trap.Failure(ERROR_INVALID_PIXEL_FORMAT)
                             : wintypes::SystemResult{ERROR_INVALID_PIXEL_FORMAT,
                                                      "glXCreateNewContext gave no context"};
    }
    made = std::make_unique<GlxContext>(display, context);
    return {};
}

wintypes::SystemResult GlxWindowSystem::MakeCurrent(const WindowRecord& window, wintypes::GlContext& context)
{
    // The window and context are alive, so a frame pays no round trip to the server: only a
    // refused make-current waits for the error that explains it.
    XErrorTrap trap(window.display);
    const Bool made =
        glXMakeContextCurrent(window.display, window.glWindow, window.glWindow, Glx(context).Context());
    if (!made) {
        trap.SyncAndCheck();
    }
    if (trap.Failed() || !made) {
        return trap.Failure(ERROR_INVALID_HANDLE);
    }
    return {};
}

wintypes::SystemResult GlxWindowSystem::MakeCurrentWithoutDrawable(wintypes::GlContext& context)
{
    // GLX takes None for both drawables from a 3.0 context on; the server answers BadMatch below.
    const GlxContext& glx = Glx(context);
    XErrorTrap trap(glx.DisplayOf());
    const Bool made = glXMakeContextCurrent(glx.DisplayOf(), None, None, glx.Context());
    if (!made) {
        trap.SyncAndCheck();
    }
    if (trap.Failed() || !made) {
        return trap.Failure(ERROR_INVALID_HANDLE);
    }
    return {};
}

void GlxWindowSystem::ReleaseCurrent(wintypes::GlContext& context)
{
    Display* display = Glx(context).DisplayOf();
    XErrorTrap trap(display);
    glXMakeContextCurrent(display, None, None, nullptr);
}

bool GlxWindowSystem::IsCurrent(const WindowRecord& window, const wintypes::GlContext& context) const
{
    return glXGetCurrentContext() == Glx(context).Context() && glXGetCurrentDrawable() == window.glWindow;
}

bool GlxWindowSystem::WhileCurrent(const WindowRecord& window, wintypes::GlContext& context,
                                   const std::function<void()>& use)
{
    Display* previousDisplay = glXGetCurrentDisplay();
    const GLXDrawable previousDraw = glXGetCurrentDrawable();
    const GLXDrawable previousRead = glXGetCurrentReadDrawable();
    const GLXContext previousContext = glXGetCurrentContext();
    {
        XErrorTrap trap(window.display);
        if (!glXMakeContextCurrent(window.display, window.glWindow, window.glWindow,
                                   Glx(context).Context())) {
            return false;
        }
    }
    use();
    XErrorTrap trap(window.display);
    if (previousContext != nullptr) {
        glXMakeContextCurrent(previousDisplay, previousDraw, previousRead, previousContext);
    } else {
        glXMakeContextCurrent(window.display, None, None, nullptr);
    }
    return true;
}

bool GlxWindowSystem::AnyCurrent() const
{
    return glXGetCurrentContext() != nullptr;
}

} // namespace openglpanel::x11
