// The WGL rendering context over GLX (see RenderingContext.h): its late-made GLX context, its
// share group, WGL's per-thread current context, and what happens to it when its window goes.
#include "platform/winapi/RenderingContext.h"

#include "platform/winapi/CallEntry.h"
#include "platform/winapi/HandleRegistry.h"
#include "platform/winapi/LastError.h"
#include "platform/winapi/WglExt.h"
#include "platform/x11/XErrorTrap.h"

#include <GL/gl.h>
#include <GL/glx.h>

using namespace openglpanel::winapi;
using namespace openglpanel::x11;

namespace {

// WGL's own per-thread state: the current context and the DC it draws to.
struct ThreadCurrent {
    RenderingContext* context = nullptr;
    DeviceContext* dc = nullptr;
};
thread_local ThreadCurrent current;

} // namespace

RenderingContext::RenderingContext(WindowRecord& window)
    : window_(&window), display_(window.display), pixelFormat_(window.pixelFormat), config_(window.glxConfig)
{
}

RenderingContext::RenderingContext(WindowRecord& window, const Attributes& attributes)
    : RenderingContext(window)
{
    withAttributes_ = true;
    attributes_ = attributes;
}

DWORD RenderingContext::CreateNow(RenderingContext* shared)
{
    if (shared != nullptr && shared->display_ != display_) {
        return ERROR_INVALID_OPERATION;
    }
    shareParent_ = shared;
    return EnsureGlxContext();
}

RenderingContext* RenderingContext::CurrentOnThisThread()
{
    return current.context;
}

DeviceContext* RenderingContext::CurrentDCOnThisThread()
{
    return current.dc;
}

void RenderingContext::MakeNoneCurrent()
{
    if (current.context == nullptr) {
        return;
    }
    XErrorTrap trap(current.context->display_);
    glXMakeContextCurrent(current.context->display_, None, None, nullptr);
    current.context->currentThread_ = std::thread::id{};
    current = ThreadCurrent{};
}

// ---- Make current ---------------------------------------------------------------------------

DWORD RenderingContext::MakeCurrent(DeviceContext& dc)
{
    if (const DWORD reason = Unusable(dc); reason != ERROR_SUCCESS) {
        return reason;
    }
    if (const DWORD error = EnsureGlxContext(); error != ERROR_SUCCESS) {
        return error;
    }
    // A program that keeps its context current and makes it current again (before each frame, as
    // many do) pays nothing for the pair current already.
    if (IsCurrentOn(dc)) {
        return ERROR_SUCCESS;
    }
    if (current.context != nullptr && current.context != this) {
        MakeNoneCurrent();
    }
    // So that a failure is released on the GLX side too.
    current = ThreadCurrent{this, nullptr};
    if (PlannedToFail("glXMakeContextCurrent")) {
        return GetLastError();
    }
    // The window and context were checked alive above, so a frame pays no round trip to the
    // server: only a refused make-current waits for the error that explains it.
    XErrorTrap trap(display_);
    const Bool made = glXMakeContextCurrent(display_, dc.window->glWindow, dc.window->glWindow, glxContext_);
    if (!made) {
        trap.SyncAndCheck();
    }
    if (trap.Failed() || !made) {
        NoteXError(trap);
        return trap.Failed() ? trap.WindowsErrorCode() : ERROR_INVALID_HANDLE;
    }
    currentThread_ = std::this_thread::get_id();
    everCurrent_ = true;
    current = ThreadCurrent{this, &dc};
    return ERROR_SUCCESS;
}

// Why this context cannot be made current on the DC, or ERROR_SUCCESS.
DWORD RenderingContext::Unusable(const DeviceContext& dc) const
{
    if (windowGone_) {
        return ERROR_INVALID_HANDLE;
    }
    const WindowRecord* window = dc.window;
    if (window == nullptr || window->glWindow == 0 || window->pixelFormat != pixelFormat_ ||
        window->display != display_) {
        return ERROR_INVALID_PIXEL_FORMAT;
    }
    if (CurrentOnAnotherThread()) {
        return ERROR_BUSY;
    }
    return ERROR_SUCCESS;
}

// Current on the DC for WGL, and for GLX still: other code on the thread may have made another
// GLX context current since.
bool RenderingContext::IsCurrentOn(const DeviceContext& dc) const
{
    return current.context == this && current.dc == &dc && glXGetCurrentContext() == glxContext_ &&
           glXGetCurrentDrawable() == dc.window->glWindow;
}

bool RenderingContext::CurrentOnAnotherThread() const
{
    return currentThread_ != std::thread::id{} && currentThread_ != std::this_thread::get_id();
}

// ---- GLX context, made late -----------------------------------------------------------------

// Makes the GLX context if there is none yet, in the share group of the share parent (made first
// if needed). ERROR_SUCCESS or the Windows code of the failure.
DWORD RenderingContext::EnsureGlxContext()
{
    if (glxContext_ != nullptr) {
        return ERROR_SUCCESS;
    }
    if (windowGone_) {
        return ERROR_INVALID_HANDLE;
    }
    GLXContext shareWith = nullptr;
    if (shareParent_ != nullptr) {
        if (const DWORD error = shareParent_->EnsureGlxContext(); error != ERROR_SUCCESS) {
            return error;
        }
        shareWith = shareParent_->glxContext_;
    }
    return CreateGlxContext(shareWith);
}

namespace {

using CreateContextAttribs = GLXContext (*)(Display*, GLXFBConfig, GLXContext, Bool, const int*);

CreateContextAttribs CreateContextAttribsFunction()
{
    static const auto function = reinterpret_cast<CreateContextAttribs>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCreateContextAttribsARB")));
    return function;
}

} // namespace

DWORD RenderingContext::CreateGlxContext(GLXContext shareWith)
{
    // A server may refuse any context (one reached over the network without indirect GLX):
    // tests plan that refusal here.
    if (PlannedToFail(withAttributes_ ? "glXCreateContextAttribsARB" : "glXCreateNewContext")) {
        return GetLastError();
    }
    XErrorTrap trap(display_);
    GLXContext made = nullptr;
    if (!withAttributes_) {
        // A compatibility context: the panel and the scene use OpenGL 1.1 and display lists.
        made = glXCreateNewContext(display_, config_, GLX_RGBA_TYPE, shareWith, True);
    } else if (CreateContextAttribs create = CreateContextAttribsFunction(); create != nullptr) {
        const int list[] = {GLX_CONTEXT_MAJOR_VERSION_ARB,
                            attributes_.majorVersion,
                            GLX_CONTEXT_MINOR_VERSION_ARB,
                            attributes_.minorVersion,
                            GLX_CONTEXT_PROFILE_MASK_ARB,
                            attributes_.profileMask,
                            GLX_CONTEXT_FLAGS_ARB,
                            attributes_.flags,
                            None};
        made = create(display_, config_, shareWith, True, list);
    }
    if (trap.SyncAndCheck() || made == nullptr) {
        if (made != nullptr) {
            glXDestroyContext(display_, made);
        }
        if (trap.Failed()) {
            NoteXError(trap);
        } else {
            // Mesa refuses an indirect context (a server reached over the network) on its side.
            NoteFailureCause(withAttributes_ ? "glXCreateContextAttribsARB gave no context"
                                             : "glXCreateNewContext gave no context");
        }
        if (withAttributes_) {
            return trap.RefusedContextCode();
        }
        return trap.Failed() ? trap.WindowsErrorCode() : ERROR_INVALID_PIXEL_FORMAT;
    }
    glxContext_ = made;
    return ERROR_SUCCESS;
}

void RenderingContext::DestroyGlxContext()
{
    if (glxContext_ == nullptr) {
        return;
    }
    XErrorTrap trap(display_);
    glXDestroyContext(display_, glxContext_);
    trap.SyncAndCheck();
    glxContext_ = nullptr;
}

// ---- Share groups ---------------------------------------------------------------------------

DWORD RenderingContext::ShareListsOf(RenderingContext& shared)
{
    if (windowGone_ || shared.windowGone_) {
        return ERROR_INVALID_HANDLE;
    }
    if (&shared == this || shared.display_ != display_) {
        return ERROR_INVALID_PARAMETER;
    }
    if (SharesWith(shared) || shared.SharesWith(*this)) {
        return ERROR_SUCCESS; // already one share group
    }
    // A context holding lists or textures of its own would lose them in a new share group; WGL
    // refuses then, and so do we. So for one whose group others have joined already.
    if (glxContext_ != nullptr && HasMadeMembers()) {
        return ERROR_BUSY;
    }
    if (everCurrent_) {
        if (const DWORD busy = RefuseUnlessEmpty(); busy != ERROR_SUCCESS) {
            return busy;
        }
    }
    if (const DWORD error = shared.EnsureGlxContext(); error != ERROR_SUCCESS) {
        return error;
    }
    // Empty: made again in the new group, at once when it is current here (a panel joining
    // another from its own OnInit goes on drawing), otherwise when next needed.
    DeviceContext* currentDC = current.context == this ? current.dc : nullptr;
    if (currentDC != nullptr) {
        MakeNoneCurrent();
    }
    DestroyGlxContext();
    shareParent_ = &shared;
    everCurrent_ = false;
    return currentDC != nullptr ? MakeCurrent(*currentDC) : ERROR_SUCCESS;
}

// ERROR_SUCCESS when the context, which has been current, holds no display list and no texture
// (looked for among the names the driver would have given first); ERROR_BUSY otherwise, or when
// that cannot be told: a core profile has no display lists to ask about.
DWORD RenderingContext::RefuseUnlessEmpty()
{
    if (CurrentOnAnotherThread()) {
        return ERROR_BUSY;
    }
    if (withAttributes_ && attributes_.profileMask != WGL_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB) {
        return ERROR_BUSY;
    }
    const bool currentHere = current.context == this;
    Display* previousDisplay = glXGetCurrentDisplay();
    const GLXDrawable previousDraw = glXGetCurrentDrawable();
    const GLXDrawable previousRead = glXGetCurrentReadDrawable();
    const GLXContext previousContext = glXGetCurrentContext();
    if (!currentHere) {
        XErrorTrap trap(display_);
        if (!glXMakeContextCurrent(display_, window_->glWindow, window_->glWindow, glxContext_)) {
            return ERROR_BUSY;
        }
    }
    // Names are given from 1 upwards, so an object a program made stands among the first ones.
    constexpr GLuint namesLookedAt = 1024;
    bool empty = true;
    for (GLuint name = 1; name <= namesLookedAt && empty; ++name) {
        empty = glIsList(name) == GL_FALSE && glIsTexture(name) == GL_FALSE;
    }
    if (!currentHere) {
        XErrorTrap trap(display_);
        if (previousContext != nullptr) {
            glXMakeContextCurrent(previousDisplay, previousDraw, previousRead, previousContext);
        } else {
            glXMakeContextCurrent(display_, None, None, nullptr);
        }
    }
    return empty ? ERROR_SUCCESS : ERROR_BUSY;
}

// Whether `member` is reached from this context by following share parents: they then share.
bool RenderingContext::SharesWith(const RenderingContext& member) const
{
    for (const RenderingContext* step = this; step != nullptr; step = step->shareParent_) {
        if (step == &member) {
            return true;
        }
    }
    return false;
}

// Contexts whose GLX context was made in this one's share group.
bool RenderingContext::HasMadeMembers() const
{
    for (const RenderingContext* other : HandleRegistry::Instance().renderingContexts.All()) {
        if (other->shareParent_ == this && other->glxContext_ != nullptr) {
            return true;
        }
    }
    return false;
}

// The context is about to lose its GLX context: contexts that wait to join its group join now
// (so its lists live on in them), or take over its own pending share parent when it never had a
// GLX context.
void RenderingContext::HandOverShareGroup()
{
    for (RenderingContext* other : HandleRegistry::Instance().renderingContexts.All()) {
        if (other == this || other->shareParent_ != this) {
            continue;
        }
        if (glxContext_ != nullptr && other->glxContext_ == nullptr && !other->windowGone_) {
            other->EnsureGlxContext();
        }
        other->shareParent_ = other->glxContext_ == nullptr ? shareParent_ : nullptr;
    }
}

// ---- End of a context -----------------------------------------------------------------------

DWORD RenderingContext::Destroy()
{
    if (CurrentOnAnotherThread()) {
        return ERROR_BUSY;
    }
    if (current.context == this) {
        MakeNoneCurrent();
    }
    HandOverShareGroup();
    DestroyGlxContext();
    return ERROR_SUCCESS;
}

void RenderingContext::AbandonContextsOf(const WindowRecord* window)
{
    // A context may be current on this window's DC though made for another window of the format.
    if (current.dc != nullptr && current.dc->window == window) {
        MakeNoneCurrent();
    }
    for (RenderingContext* context : HandleRegistry::Instance().renderingContexts.All()) {
        if (context->window_ != window) {
            continue;
        }
        if (current.context == context) {
            MakeNoneCurrent();
        }
        context->HandOverShareGroup();
        context->DestroyGlxContext();
        context->window_ = nullptr;
        context->windowGone_ = true;
    }
}
