// The WGL rendering context (see RenderingContext.h): its window-system context, its share group,
// WGL's per-thread current context, and what happens to it when its window goes.
#include "platform/winapi/RenderingContext.h"

#include "platform/winapi/CallEntry.h"
#include "platform/winapi/HandleRegistry.h"
#include "platform/winapi/LastError.h"
#include "platform/winapi/WglExt.h"
#include "platform/winapi/WindowSystemInUse.h"

#include <GL/gl.h>

using namespace openglpanel::winapi;

namespace {

// WGL's own per-thread state: the current context and the DC it draws to.
struct ThreadCurrent {
    RenderingContext* context = nullptr;
    DeviceContext* dc = nullptr;
};
thread_local ThreadCurrent current;

} // namespace

RenderingContext::RenderingContext(WindowRecord& window)
    : window_(&window), display_(window.display), pixelFormat_(window.pixelFormat)
{
}

RenderingContext::RenderingContext(WindowRecord& window, const Attributes& attributes)
    : RenderingContext(window)
{
    attributes_ = attributes;
    attributes_.withAttributes = true;
}

DWORD RenderingContext::CreateNow(RenderingContext* shared)
{
    if (shared != nullptr && shared->display_ != display_) {
        return ERROR_INVALID_OPERATION;
    }
    shareParent_ = shared;
    return EnsureMade();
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
    if (current.context->made_ != nullptr) {
        WindowSystemInUse().ReleaseCurrent(*current.context->made_);
    }
    current.context->currentThread_ = std::thread::id{};
    current = ThreadCurrent{};
}

// ---- Make current ---------------------------------------------------------------------------

DWORD RenderingContext::MakeCurrent(DeviceContext& dc)
{
    if (const DWORD reason = Unusable(dc); reason != ERROR_SUCCESS) {
        return reason;
    }
    if (const DWORD error = EnsureMade(); error != ERROR_SUCCESS) {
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
    // So that a failure is released on the window system's side too.
    current = ThreadCurrent{this, nullptr};
    if (PlannedToFail("glXMakeContextCurrent")) {
        return GetLastError();
    }
    if (const openglpanel::wintypes::SystemResult made = WindowSystemInUse().MakeCurrent(*dc.window, *made_);
        made.Failed()) {
        return NoteSystemFailure(made);
    }
    currentThread_ = std::this_thread::get_id();
    everCurrent_ = true;
    current = ThreadCurrent{this, &dc};
    return ERROR_SUCCESS;
}

DWORD RenderingContext::MakeCurrentWithoutDC()
{
    if (windowGone_) {
        return ERROR_INVALID_HANDLE;
    }
    if (CurrentOnAnotherThread()) {
        return ERROR_BUSY;
    }
    if (const DWORD error = EnsureMade(); error != ERROR_SUCCESS) {
        return error;
    }
    // The version is the context's own, not the one asked for: a legacy context may well be 4.5.
    if (GlVersion() < 30) {
        return ERROR_INVALID_HANDLE;
    }
    return CurrentWithoutDrawable();
}

DWORD RenderingContext::CurrentWithoutDrawable()
{
    if (current.context != nullptr && current.context != this) {
        MakeNoneCurrent();
    }
    current = ThreadCurrent{this, nullptr};
    if (PlannedToFail("glXMakeContextCurrent")) {
        return GetLastError();
    }
    if (const openglpanel::wintypes::SystemResult made =
            WindowSystemInUse().MakeCurrentWithoutDrawable(*made_);
        made.Failed()) {
        return NoteSystemFailure(made);
    }
    currentThread_ = std::this_thread::get_id();
    everCurrent_ = true;
    return ERROR_SUCCESS;
}

// The context's OpenGL version, asked of it: while it is current here, or on its own window for
// the moment.
int RenderingContext::GlVersion()
{
    if (glOffer_ == nullptr && current.context != this &&
        !WindowSystemInUse().WhileCurrent(*window_, *made_, [this] { GlOffer(); })) {
        return 0;
    }
    return GlOffer().version;
}

// Why this context cannot be made current on the DC, or ERROR_SUCCESS.
DWORD RenderingContext::Unusable(const DeviceContext& dc) const
{
    if (windowGone_) {
        return ERROR_INVALID_HANDLE;
    }
    const WindowRecord* window = dc.window;
    if (window == nullptr || !WindowSystemInUse().HasDrawable(*window) ||
        window->pixelFormat != pixelFormat_ || window->display != display_) {
        return ERROR_INVALID_PIXEL_FORMAT;
    }
    if (CurrentOnAnotherThread()) {
        return ERROR_BUSY;
    }
    return ERROR_SUCCESS;
}

// Current on the DC for WGL, and for the window system still: other code on the thread may have
// made another context current since.
bool RenderingContext::IsCurrentOn(const DeviceContext& dc) const
{
    return current.context == this && current.dc == &dc && WindowSystemInUse().IsCurrent(*dc.window, *made_);
}

bool RenderingContext::CurrentOnAnotherThread() const
{
    return currentThread_ != std::thread::id{} && currentThread_ != std::this_thread::get_id();
}

// ---- The window system's context, made late ------------------------------------------------

// Makes the window system's context if there is none yet, in the share group of the share parent
// (made first if needed). ERROR_SUCCESS or the Windows code of the failure.
DWORD RenderingContext::EnsureMade()
{
    if (made_ != nullptr) {
        return ERROR_SUCCESS;
    }
    if (windowGone_) {
        return ERROR_INVALID_HANDLE;
    }
    openglpanel::wintypes::GlContext* shareWith = nullptr;
    if (shareParent_ != nullptr) {
        if (const DWORD error = shareParent_->EnsureMade(); error != ERROR_SUCCESS) {
            return error;
        }
        shareWith = shareParent_->made_.get();
    }
    return Make(shareWith);
}

DWORD RenderingContext::Make(openglpanel::wintypes::GlContext* shareWith)
{
    // A server may refuse any context (one reached over the network without indirect GLX):
    // tests plan that refusal here.
    if (PlannedToFail(attributes_.withAttributes ? "glXCreateContextAttribsARB" : "glXCreateNewContext")) {
        return GetLastError();
    }
    return NoteSystemFailure(WindowSystemInUse().CreateContext(*window_, attributes_, shareWith, made_));
}

void RenderingContext::Unmake()
{
    made_.reset();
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
    if (made_ != nullptr && HasMadeMembers()) {
        return ERROR_BUSY;
    }
    if (everCurrent_) {
        if (const DWORD busy = RefuseUnlessEmpty(); busy != ERROR_SUCCESS) {
            return busy;
        }
    }
    if (const DWORD error = shared.EnsureMade(); error != ERROR_SUCCESS) {
        return error;
    }
    // Empty: made again in the new group, at once when it is current here (a panel joining
    // another from its own OnInit goes on drawing), otherwise when next needed.
    const bool currentHere = current.context == this;
    DeviceContext* currentDC = current.dc;
    if (currentHere) {
        MakeNoneCurrent();
    }
    Unmake();
    shareParent_ = &shared;
    everCurrent_ = false;
    if (!currentHere) {
        return ERROR_SUCCESS;
    }
    if (currentDC == nullptr) {
        const DWORD error = EnsureMade();
        return error != ERROR_SUCCESS ? error : CurrentWithoutDrawable();
    }
    return MakeCurrent(*currentDC);
}

// ERROR_SUCCESS when the context, which has been current, holds no display list and no texture
// (looked for among the names the driver would have given first); ERROR_BUSY otherwise, or when
// that cannot be told: a core profile has no display lists to ask about.
DWORD RenderingContext::RefuseUnlessEmpty()
{
    if (CurrentOnAnotherThread()) {
        return ERROR_BUSY;
    }
    if (attributes_.withAttributes && attributes_.profileMask != WGL_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB) {
        return ERROR_BUSY;
    }
    // Names are given from 1 upwards, so an object a program made stands among the first ones.
    bool empty = true;
    const auto lookForObjects = [&empty] {
        constexpr GLuint namesLookedAt = 1024;
        for (GLuint name = 1; name <= namesLookedAt && empty; ++name) {
            empty = glIsList(name) == GL_FALSE && glIsTexture(name) == GL_FALSE;
        }
    };
    if (current.context == this) {
        lookForObjects();
    } else if (!WindowSystemInUse().WhileCurrent(*window_, *made_, lookForObjects)) {
        return ERROR_BUSY;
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

// Contexts whose own context was made in this one's share group.
bool RenderingContext::HasMadeMembers() const
{
    for (const RenderingContext* other : HandleRegistry::Instance().renderingContexts.All()) {
        if (other->shareParent_ == this && other->made_ != nullptr) {
            return true;
        }
    }
    return false;
}

// The context is about to lose its window-system context: contexts that wait to join its group join now
// (so its lists live on in them), or take over its own pending share parent when it never had a
// context made.
void RenderingContext::HandOverShareGroup()
{
    for (RenderingContext* other : HandleRegistry::Instance().renderingContexts.All()) {
        if (other == this || other->shareParent_ != this) {
            continue;
        }
        if (made_ != nullptr && other->made_ == nullptr && !other->windowGone_) {
            other->EnsureMade();
        }
        other->shareParent_ = other->made_ == nullptr ? shareParent_ : nullptr;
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
    Unmake();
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
        context->Unmake();
        context->window_ = nullptr;
        context->windowGone_ = true;
    }
}

// ---- What it offers of OpenGL -------------------------------------------------------------------

const GlContextOffer& RenderingContext::GlOffer()
{
    if (glOffer_ == nullptr) {
        glOffer_ = std::make_unique<GlContextOffer>(AskCurrentGlContext());
    }
    return *glOffer_;
}
