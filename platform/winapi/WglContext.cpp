// Stands in for the WGL context calls over GLX: wglCreateContext, wglDeleteContext and
// wglShareLists. GLX joins share groups only when a context is made, so the GLX context is made
// late (first make-current or first use as a share parent) behind a handle that never changes.
#include "platform/winapi/RenderingContexts.h"

#include "platform/winapi/HandleRegistry.h"
#include "platform/winapi/LastError.h"
#include "platform/winapi/TestSeam.h"
#include "platform/winapi/Wgl.h"
#include "platform/x11/XErrorTrap.h"

#include <GL/glx.h>

namespace {

bool IsLiveContext(HGLRC context)
{
    return HandleRegistry::Instance().renderingContexts.Contains(context);
}

void DestroyGlxContext(RenderingContext& context)
{
    if (context.glxContext == nullptr) {
        return;
    }
    XErrorTrap trap(context.display);
    glXDestroyContext(context.display, context.glxContext);
    trap.SyncAndCheck();
    context.glxContext = nullptr;
}

// Whether `member` is reached from `context` by following share parents: they then share.
bool JoinsThrough(const RenderingContext* context, const RenderingContext* member)
{
    for (const RenderingContext* step = context; step != nullptr; step = step->shareParent) {
        if (step == member) {
            return true;
        }
    }
    return false;
}

// Contexts whose GLX context was made in `context`'s share group.
bool HasMadeMembers(const RenderingContext& context)
{
    for (RenderingContext* other : HandleRegistry::Instance().renderingContexts.All()) {
        if (other->shareParent == &context && other->glxContext != nullptr) {
            return true;
        }
    }
    return false;
}

// The context is about to go: contexts that wait to join its group join now (so its lists live
// on in them), or take over its own pending share parent when it never had a GLX context.
void HandOverShareGroup(RenderingContext& leaving)
{
    for (RenderingContext* other : HandleRegistry::Instance().renderingContexts.All()) {
        if (other == &leaving || other->shareParent != &leaving) {
            continue;
        }
        if (leaving.glxContext != nullptr && other->glxContext == nullptr && !other->windowGone) {
            EnsureGlxContext(*other);
        }
        other->shareParent = other->glxContext == nullptr ? leaving.shareParent : nullptr;
    }
}

} // namespace

DWORD EnsureGlxContext(RenderingContext& context)
{
    if (context.glxContext != nullptr) {
        return ERROR_SUCCESS;
    }
    if (context.windowGone) {
        return ERROR_INVALID_HANDLE;
    }
    GLXContext shareWith = nullptr;
    if (RenderingContext* parent = context.shareParent; parent != nullptr) {
        const DWORD error = EnsureGlxContext(*parent);
        if (error != ERROR_SUCCESS) {
            return error;
        }
        shareWith = parent->glxContext;
    }
    XErrorTrap trap(context.display);
    // A compatibility context: the panel and the scene use OpenGL 1.1 and display lists.
    GLXContext made = glXCreateNewContext(context.display, context.config, GLX_RGBA_TYPE, shareWith, True);
    if (trap.SyncAndCheck() || made == nullptr) {
        if (made != nullptr) {
            glXDestroyContext(context.display, made);
        }
        return trap.Failed() ? trap.WindowsErrorCode() : ERROR_INVALID_PIXEL_FORMAT;
    }
    context.glxContext = made;
    return ERROR_SUCCESS;
}

void AbandonContextsOf(WindowRecord* window)
{
    // A context may be current on this window's DC though made for another window of the format.
    if (HDC current = wglGetCurrentDC(); current != nullptr && current->window == window) {
        MakeNoContextCurrent();
    }
    for (RenderingContext* context : HandleRegistry::Instance().renderingContexts.All()) {
        if (context->window != window) {
            continue;
        }
        if (CurrentContextOnThisThread() == context) {
            MakeNoContextCurrent();
        }
        HandOverShareGroup(*context);
        DestroyGlxContext(*context);
        context->window = nullptr;
        context->windowGone = true;
    }
}

HGLRC wglCreateContext(HDC dc)
{
    if (winapi_test_seam::ShouldFail("wglCreateContext")) {
        return nullptr;
    }
    if (!HandleRegistry::Instance().deviceContexts.Contains(dc)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    WindowRecord* window = dc->window;
    if (window == nullptr || window->pixelFormat == 0 || window->glxConfig == nullptr) {
        SetLastError(ERROR_INVALID_PIXEL_FORMAT);
        return nullptr;
    }
    auto context = std::make_unique<RenderingContext>();
    context->window = window;
    context->display = window->display;
    context->screen = window->screen;
    context->pixelFormat = window->pixelFormat;
    context->config = window->glxConfig;
    return HandleRegistry::Instance().renderingContexts.Add(std::move(context));
}

BOOL wglDeleteContext(HGLRC context)
{
    if (winapi_test_seam::ShouldFail("wglDeleteContext")) {
        return FALSE;
    }
    if (!IsLiveContext(context)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (context->currentThread != std::thread::id{} && context->currentThread != std::this_thread::get_id()) {
        SetLastError(ERROR_BUSY); // current on another thread
        return FALSE;
    }
    if (CurrentContextOnThisThread() == context) {
        MakeNoContextCurrent();
    }
    HandOverShareGroup(*context);
    DestroyGlxContext(*context);
    HandleRegistry::Instance().renderingContexts.Remove(context);
    return TRUE;
}

BOOL wglShareLists(HGLRC shared, HGLRC joining)
{
    if (winapi_test_seam::ShouldFail("wglShareLists")) {
        return FALSE;
    }
    if (!IsLiveContext(shared) || !IsLiveContext(joining) || shared->windowGone || joining->windowGone) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (shared == joining || shared->display != joining->display) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (JoinsThrough(joining, shared) || JoinsThrough(shared, joining)) {
        return TRUE; // already one share group
    }
    // A context that has been current may hold lists of its own, which a new share group would
    // lose; WGL refuses then, and so do we. So for one whose group others have joined already.
    if (joining->everCurrent || (joining->glxContext != nullptr && HasMadeMembers(*joining))) {
        SetLastError(ERROR_BUSY);
        return FALSE;
    }
    if (const DWORD error = EnsureGlxContext(*shared); error != ERROR_SUCCESS) {
        SetLastError(error);
        return FALSE;
    }
    // Made but empty: made again in the new group when next needed.
    DestroyGlxContext(*joining);
    joining->shareParent = shared;
    return TRUE;
}
