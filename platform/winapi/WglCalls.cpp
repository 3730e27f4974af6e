// Stands in for the WGL context calls: wglCreateContext, wglDeleteContext, wglMakeCurrent,
// wglGetCurrentContext, wglGetCurrentDC and wglShareLists. Each checks its handles and reports
// failures as WGL does; the work is the rendering context's own (RenderingContext.h).
#include "platform/winapi/HandleRegistry.h"
#include "platform/winapi/LastError.h"
#include "platform/winapi/RenderingContext.h"
#include "platform/winapi/TestSeam.h"
#include "platform/winapi/Wgl.h"

#include <memory>

using namespace openglpanel::winapi;

namespace {

bool IsLiveContext(HGLRC context)
{
    return HandleRegistry::Instance().renderingContexts.Contains(context);
}

// WGL makes the thread's context not current when wglMakeCurrent fails.
BOOL FailMakeCurrent(DWORD errorCode)
{
    RenderingContext::MakeNoneCurrent();
    SetLastError(errorCode);
    return FALSE;
}

} // namespace

HGLRC wglCreateContext(HDC dc)
{
    if (test_seam::ShouldFail("wglCreateContext")) {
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
    return HandleRegistry::Instance().renderingContexts.Add(std::make_unique<RenderingContext>(*window));
}

BOOL wglDeleteContext(HGLRC context)
{
    if (test_seam::ShouldFail("wglDeleteContext")) {
        return FALSE;
    }
    if (!IsLiveContext(context)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (const DWORD error = context->Destroy(); error != ERROR_SUCCESS) {
        SetLastError(error);
        return FALSE;
    }
    HandleRegistry::Instance().renderingContexts.Remove(context);
    return TRUE;
}

BOOL wglMakeCurrent(HDC dc, HGLRC context)
{
    if (test_seam::ShouldFail("wglMakeCurrent")) {
        return FailMakeCurrent(GetLastError());
    }
    if (dc == nullptr && context == nullptr) {
        RenderingContext::MakeNoneCurrent();
        return TRUE;
    }
    if (!IsLiveContext(context) || !HandleRegistry::Instance().deviceContexts.Contains(dc)) {
        return FailMakeCurrent(ERROR_INVALID_HANDLE);
    }
    if (const DWORD error = context->MakeCurrent(*dc); error != ERROR_SUCCESS) {
        return FailMakeCurrent(error);
    }
    return TRUE;
}

HGLRC wglGetCurrentContext()
{
    return RenderingContext::CurrentOnThisThread();
}

HDC wglGetCurrentDC()
{
    return RenderingContext::CurrentDCOnThisThread();
}

BOOL wglShareLists(HGLRC shared, HGLRC joining)
{
    if (test_seam::ShouldFail("wglShareLists")) {
        return FALSE;
    }
    if (!IsLiveContext(shared) || !IsLiveContext(joining)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (const DWORD error = joining->ShareListsOf(*shared); error != ERROR_SUCCESS) {
        SetLastError(error);
        return FALSE;
    }
    return TRUE;
}
