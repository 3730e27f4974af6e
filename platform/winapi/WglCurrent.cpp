// Stands in for the current-context calls of WGL: wglMakeCurrent, wglGetCurrentContext and
// wglGetCurrentDC, over glXMakeContextCurrent. One current context per thread, as WGL has it;
// a context current on another thread is refused (ERROR_BUSY).
#include "platform/winapi/RenderingContexts.h"

#include "platform/winapi/HandleRegistry.h"
#include "platform/winapi/LastError.h"
#include "platform/winapi/TestSeam.h"
#include "platform/winapi/Wgl.h"
#include "platform/x11/XErrorTrap.h"

#include <GL/glx.h>

namespace {

// WGL's own per-thread state.
thread_local RenderingContext* currentContext = nullptr;
thread_local DeviceContext* currentDC = nullptr;

// WGL makes the thread's context not current when wglMakeCurrent fails.
BOOL Fail(DWORD errorCode)
{
    MakeNoContextCurrent();
    SetLastError(errorCode);
    return FALSE;
}

// Why this context cannot be made current on this DC, or ERROR_SUCCESS.
DWORD Unusable(HDC dc, HGLRC context)
{
    HandleRegistry& registry = HandleRegistry::Instance();
    if (!registry.renderingContexts.Contains(context) || !registry.deviceContexts.Contains(dc) ||
        context->windowGone) {
        return ERROR_INVALID_HANDLE;
    }
    const WindowRecord* window = dc->window;
    if (window == nullptr || window->glWindow == 0 || window->pixelFormat != context->pixelFormat ||
        window->display != context->display) {
        return ERROR_INVALID_PIXEL_FORMAT;
    }
    if (context->currentThread != std::thread::id{} && context->currentThread != std::this_thread::get_id()) {
        return ERROR_BUSY;
    }
    return ERROR_SUCCESS;
}

} // namespace

RenderingContext* CurrentContextOnThisThread()
{
    return currentContext;
}

void MakeNoContextCurrent()
{
    if (currentContext == nullptr) {
        return;
    }
    XErrorTrap trap(currentContext->display);
    glXMakeContextCurrent(currentContext->display, None, None, nullptr);
    currentContext->currentThread = std::thread::id{};
    currentContext = nullptr;
    currentDC = nullptr;
}

BOOL wglMakeCurrent(HDC dc, HGLRC context)
{
    if (winapi_test_seam::ShouldFail("wglMakeCurrent")) {
        const DWORD planned = GetLastError();
        return Fail(planned);
    }
    if (dc == nullptr && context == nullptr) {
        MakeNoContextCurrent();
        return TRUE;
    }
    if (const DWORD reason = Unusable(dc, context); reason != ERROR_SUCCESS) {
        return Fail(reason);
    }
    if (const DWORD error = EnsureGlxContext(*context); error != ERROR_SUCCESS) {
        return Fail(error);
    }
    if (currentContext != nullptr && currentContext != context) {
        MakeNoContextCurrent();
    }
    // The window and context were checked alive above, so a frame pays no round trip to the server:
    // only a refused make-current waits for the error that explains it.
    XErrorTrap trap(context->display);
    const Bool made = glXMakeContextCurrent(context->display, dc->window->glWindow, dc->window->glWindow,
                                            context->glxContext);
    if (!made) {
        trap.SyncAndCheck();
    }
    if (trap.Failed() || !made) {
        const DWORD error = trap.Failed() ? trap.WindowsErrorCode() : ERROR_INVALID_HANDLE;
        currentContext = context; // so that Fail releases it on the GLX side too
        return Fail(error);
    }
    context->currentThread = std::this_thread::get_id();
    context->everCurrent = true;
    currentContext = context;
    currentDC = dc;
    return TRUE;
}

HGLRC wglGetCurrentContext()
{
    return currentContext;
}

HDC wglGetCurrentDC()
{
    return currentDC;
}
