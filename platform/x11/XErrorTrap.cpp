// Stands in for Windows' per-call error reporting over Xlib: our own error handler hands an X or
// GLX error to the trap of the call that caused it. No chaining to an earlier handler: the
// toolkit's handler only logs, and the default one ends the program.
#include "platform/x11/XErrorTrap.h"

#include "platform/x11/DisplayRecord.h"
#include "platform/x11/EnvironmentSwitch.h"
#include "platform/x11/GlxErrors.h"
#include "platform/x11/Testing.h"
#include "platform/x11/XRequestNames.h"

#include <X11/Xlib.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>

#include <atomic>
#include <mutex>
#include <string>

namespace openglpanel::x11 {

namespace {

std::atomic<int> unexpectedErrors{0};

// The innermost trap open on this thread: X error handlers run on the thread that reads the reply.
thread_local XErrorTrap* innermostTrap = nullptr;

int HandleXError(Display* display, XErrorEvent* event)
{
    // An error sent before the inner trap opened belongs to an outer one, if any claims it.
    for (XErrorTrap* trap = innermostTrap; trap != nullptr; trap = trap->Outer()) {
        if (trap->Claims(display, event->serial)) {
            trap->Record(*event);
            return 0;
        }
    }
    ++unexpectedErrors;
    if (XErrorTraceWanted()) {
        std::fprintf(stderr, "%s\n", DescribeUnexpectedXError(display, *event).c_str());
        std::fflush(stderr);
    }
    return 0;
}

// The X server is gone: nothing more can be drawn or released, and Xlib would end the process
// anyway. Say so and end now, without running destructors that would talk to the dead server.
int HandleXIOError(Display* display)
{
    std::fprintf(stderr, "Lost the connection to the X server %s; ending.\n", DisplayString(display));
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

void InstallXErrorHandler()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        XSetErrorHandler(HandleXError);
        XSetIOErrorHandler(HandleXIOError);
        // A write to a server that has gone away must fail with EPIPE and reach the I/O error
        // handler (ours, or the toolkit's on its own connection), not kill the process with
        // SIGPIPE before either can say why. A handler the program set itself is left alone.
        struct sigaction current {};
        if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
            struct sigaction ignore {};
            ignore.sa_handler = SIG_IGN;
            sigaction(SIGPIPE, &ignore, nullptr);
        }
    });
}

int UnexpectedXErrorCount()
{
    return unexpectedErrors.load();
}

bool XErrorTraceWanted()
{
    return EnvironmentSwitchOn("BATEAU_TRACE_X_ERRORS");
}

std::string DescribeXError(_XDisplay* display, const XErrorEvent& event)
{
    // Neither lookup sends a request: both read Xlib's own tables, so they are safe in the handler.
    char text[256] = "";
    XGetErrorText(display, event.error_code, text, sizeof text);
    return std::string(text) + " (code " + std::to_string(event.error_code) + "), request " +
           std::to_string(event.request_code) + " (" +
           XRequestName(display, event.request_code, event.minor_code) + ") minor " +
           std::to_string(event.minor_code);
}

std::string DescribeUnexpectedXError(_XDisplay* display, const XErrorEvent& event)
{
    char rest[96];
    std::snprintf(rest, sizeof rest, ", serial %lu, resource 0x%lx", event.serial, event.resourceid);
    return "X error outside a call: " + DescribeXError(display, event) + rest;
}

XErrorTrap::XErrorTrap(_XDisplay* display)
    : display_(display), firstSerial_(display != nullptr ? NextRequest(display) : 0), outer_(innermostTrap)
{
    InstallXErrorHandler();
    innermostTrap = this;
}

XErrorTrap::~XErrorTrap()
{
    innermostTrap = outer_;
}

bool XErrorTrap::SyncAndCheck()
{
    if (display_ != nullptr) {
        XSync(display_, False);
    }
    return Failed();
}

bool XErrorTrap::Claims(_XDisplay* display, unsigned long serial) const
{
    // GLX reports some errors on the client side, stamped with the last request sent, which may
    // be the one just before the trap opened.
    return display == display_ && serial + 1 >= firstSerial_;
}

void XErrorTrap::Record(const XErrorEvent& event)
{
    if (caught_.error_code != 0) {
        return; // the first error is the cause; the rest follow from it
    }
    caught_ = event;
}

DWORD XErrorTrap::WindowsErrorCode() const
{
    if (!Failed()) {
        return ERROR_SUCCESS;
    }
    return XErrorToWindowsCode(caught_.error_code, GlxErrorBaseOf(display_));
}

DWORD XErrorTrap::RefusedContextCode() const
{
    return RefusedContextToWindowsCode(caught_.error_code, Failed() ? GlxErrorBaseOf(display_) : -1);
}

wintypes::SystemResult XErrorTrap::Failure(DWORD otherwise) const
{
    if (!Failed()) {
        return {otherwise, {}};
    }
    return {WindowsErrorCode(), Describe()};
}

std::string XErrorTrap::Describe() const
{
    return Failed() ? DescribeXError(display_, caught_) : std::string();
}

DWORD XErrorToWindowsCode(int errorCode, int glxErrorBase)
{
    if (glxErrorBase > 0 && errorCode >= glxErrorBase) {
        switch (errorCode - glxErrorBase) {
        case GLXBadDrawable:
        case GLXBadPixmap:
        case GLXBadCurrentWindow:
        case GLXBadCurrentDrawable:
        case GLXBadWindow:
            return ERROR_INVALID_WINDOW_HANDLE;
        case GLXBadFBConfig:
            return ERROR_INVALID_PIXEL_FORMAT;
        case GLXBadContext:
        case GLXBadContextState:
        case GLXBadContextTag:
            return ERROR_INVALID_HANDLE;
        default:
            return ERROR_GEN_FAILURE;
        }
    }
    switch (errorCode) {
    case BadWindow:
    case BadDrawable:
    case BadPixmap:
        return ERROR_INVALID_WINDOW_HANDLE;
    case BadMatch:
        return ERROR_INVALID_PIXEL_FORMAT;
    case BadAlloc:
        return ERROR_NOT_ENOUGH_MEMORY;
    case BadValue:
        return ERROR_INVALID_PARAMETER;
    case BadColor:
    case BadGC:
    case BadIDChoice:
    case BadAccess:
        return ERROR_INVALID_HANDLE;
    default:
        return ERROR_GEN_FAILURE;
    }
}

DWORD RefusedContextToWindowsCode(int errorCode, int glxErrorBase)
{
    // WGL_ARB_create_context's codes (ERROR_INVALID_VERSION_ARB, ERROR_INVALID_PROFILE_ARB of the
    // Windows face's WglExt.h), which this layer does not include.
    constexpr DWORD invalidVersion = 0x2095;
    constexpr DWORD invalidProfile = 0x2096;
    if (errorCode == 0) {
        return invalidVersion;
    }
    if (glxErrorBase >= 0 && errorCode == glxErrorBase + GLXBadProfileARB) {
        return invalidProfile;
    }
    if (errorCode == BadMatch || (glxErrorBase >= 0 && errorCode == glxErrorBase + GLXBadFBConfig)) {
        return invalidVersion;
    }
    if (errorCode == BadValue) {
        return ERROR_INVALID_PARAMETER;
    }
    if (errorCode == BadAlloc) {
        return ERROR_NO_SYSTEM_RESOURCES;
    }
    return XErrorToWindowsCode(errorCode, glxErrorBase);
}

} // namespace openglpanel::x11
