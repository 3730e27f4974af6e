// Stands in for the WGL context calls: wglCreateContext, wglDeleteContext, wglMakeCurrent,
// wglGetCurrentContext, wglGetCurrentDC, wglShareLists, and WGL_ARB_create_context(_profile)'s
// wglCreateContextAttribsARB and make-current with no DC. Each checks its handles and reports
// failures as WGL does; the work is the rendering context's own (RenderingContext.h).
#include "platform/winapi/HandleRegistry.h"
#include "platform/winapi/LastError.h"
#include "platform/winapi/RenderingContext.h"
#include "platform/winapi/Wgl.h"
#include "platform/winapi/WglExt.h"
#include "platform/winapi/WglExtensionCalls.h"

#include "platform/winapi/CallEntry.h"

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

// The window of a live DC with a pixel format, or null with the Windows code set.
WindowRecord* WindowWithFormat(HDC dc)
{
    if (!HandleRegistry::Instance().deviceContexts.Contains(dc)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    WindowRecord* window = dc->window;
    if (window == nullptr || window->pixelFormat == 0 || window->config == nullptr) {
        SetLastError(ERROR_INVALID_PIXEL_FORMAT);
        return nullptr;
    }
    return window;
}

bool IsDefinedVersion(int major, int minor)
{
    const int lastMinor[] = {-1, 5, 1, 3, 6}; // 1.0-1.5, 2.0-2.1, 3.0-3.3, 4.0-4.6
    return major >= 1 && major <= 4 && minor >= 0 && minor <= lastMinor[major];
}

// Reads an attribute list of wglCreateContextAttribsARB as WGL checks it: ERROR_SUCCESS, or
// ERROR_INVALID_PARAMETER (unknown attribute, a layer plane), ERROR_INVALID_VERSION_ARB (a version
// OpenGL never had, unknown flags, forward-compatible before 3.0) or ERROR_INVALID_PROFILE_ARB.
DWORD ReadContextAttributes(const int* list, RenderingContext::Attributes& attributes)
{
    // Unless asked otherwise, a context of 3.2 or later has the core profile.
    attributes.profileMask = WGL_CONTEXT_CORE_PROFILE_BIT_ARB;
    for (const int* pair = list; pair != nullptr && pair[0] != 0; pair += 2) {
        switch (pair[0]) {
        case WGL_CONTEXT_MAJOR_VERSION_ARB:
            attributes.majorVersion = pair[1];
            break;
        case WGL_CONTEXT_MINOR_VERSION_ARB:
            attributes.minorVersion = pair[1];
            break;
        case WGL_CONTEXT_FLAGS_ARB:
            attributes.flags = pair[1];
            break;
        case WGL_CONTEXT_PROFILE_MASK_ARB:
            attributes.profileMask = pair[1];
            break;
        case WGL_CONTEXT_LAYER_PLANE_ARB:
            if (pair[1] != 0) {
                return ERROR_INVALID_PARAMETER; // no layer planes
            }
            break;
        default:
            return ERROR_INVALID_PARAMETER;
        }
    }
    const int knownFlags = WGL_CONTEXT_DEBUG_BIT_ARB | WGL_CONTEXT_FORWARD_COMPATIBLE_BIT_ARB;
    if (!IsDefinedVersion(attributes.majorVersion, attributes.minorVersion) ||
        (attributes.flags & ~knownFlags) != 0 ||
        ((attributes.flags & WGL_CONTEXT_FORWARD_COMPATIBLE_BIT_ARB) != 0 && attributes.majorVersion < 3)) {
        return ERROR_INVALID_VERSION_ARB;
    }
    // Profiles begin with 3.2; before it the mask is not read.
    const bool profiled =
        attributes.majorVersion > 3 || (attributes.majorVersion == 3 && attributes.minorVersion >= 2);
    if (!profiled) {
        attributes.profileMask = WGL_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB;
    } else if (attributes.profileMask != WGL_CONTEXT_CORE_PROFILE_BIT_ARB &&
               attributes.profileMask != WGL_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB) {
        return ERROR_INVALID_PROFILE_ARB;
    }
    return ERROR_SUCCESS;
}

// The context's GLX side made now, in the share group of `share` when given, so that a context the
// server refuses, or a version the driver cannot give, fails its creation as WGL's does (a later
// wglShareLists makes it again in the new group while it is empty); its handle, or null with the
// code set.
HGLRC MadeNow(std::unique_ptr<RenderingContext> context, RenderingContext* share)
{
    if (const DWORD error = context->CreateNow(share); error != ERROR_SUCCESS) {
        context->Destroy();
        SetLastError(error);
        return nullptr;
    }
    return HandleRegistry::Instance().renderingContexts.Add(std::move(context));
}

} // namespace

HGLRC openglpanel::winapi::CreateContextAttribsARB(HDC dc, HGLRC share, const int* attributeList)
{
    const CallEntry call("wglCreateContextAttribsARB");
    if (call.Refused()) {
        return nullptr;
    }
    // A DC that is not one is ERROR_DC_NOT_FOUND here, not wglCreateContext's invalid handle.
    if (!HandleRegistry::Instance().deviceContexts.Contains(dc)) {
        SetLastError(ERROR_DC_NOT_FOUND);
        return nullptr;
    }
    WindowRecord* window = WindowWithFormat(dc);
    if (window == nullptr) {
        return nullptr;
    }
    RenderingContext::Attributes attributes;
    if (const DWORD error = ReadContextAttributes(attributeList, attributes); error != ERROR_SUCCESS) {
        SetLastError(error);
        return nullptr;
    }
    if (share != nullptr && (!IsLiveContext(share) || share->Abandoned())) {
        SetLastError(ERROR_INVALID_OPERATION);
        return nullptr;
    }
    return MadeNow(std::make_unique<RenderingContext>(*window, attributes), share);
}

HGLRC wglCreateContext(HDC dc)
{
    const CallEntry call("wglCreateContext");
    if (call.Refused()) {
        return nullptr;
    }
    WindowRecord* window = WindowWithFormat(dc);
    if (window == nullptr) {
        return nullptr;
    }
    return MadeNow(std::make_unique<RenderingContext>(*window), nullptr);
}

BOOL wglDeleteContext(HGLRC context)
{
    const CallEntry call("wglDeleteContext");
    if (call.Refused()) {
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
    const CallEntry call("wglMakeCurrent");
    if (call.Refused()) {
        return FailMakeCurrent(GetLastError());
    }
    // No context: the thread's current one is released, whatever the DC (WGL ignores it then).
    if (context == nullptr) {
        RenderingContext::MakeNoneCurrent();
        return TRUE;
    }
    if (!IsLiveContext(context)) {
        return FailMakeCurrent(ERROR_INVALID_HANDLE);
    }
    // No DC: a context of OpenGL 3.0 or later is current with no default framebuffer.
    if (dc == nullptr) {
        const DWORD error = context->MakeCurrentWithoutDC();
        return error == ERROR_SUCCESS ? TRUE : FailMakeCurrent(error);
    }
    if (!HandleRegistry::Instance().deviceContexts.Contains(dc)) {
        return FailMakeCurrent(ERROR_INVALID_HANDLE);
    }
    const DWORD error = context->MakeCurrent(*dc);
    return error == ERROR_SUCCESS ? TRUE : FailMakeCurrent(error);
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
    const CallEntry call("wglShareLists");
    if (call.Refused()) {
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
