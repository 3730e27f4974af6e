// Stands in for the way Windows reports a failed call: an X or GLX error raised while one of our
// calls runs becomes that call's last-error code. Our own Xlib error handler replaces the default
// one (which would end the program); errors outside our calls are counted, and with
// BATEAU_TRACE_X_ERRORS=1 in the environment each is also described on standard error. The one
// place where X and GLX errors become Windows codes.
#pragma once

#include "platform/wintypes/WinTypes.h"
#include "platform/wintypes/WindowSystem.h"

#include <X11/Xlib.h>

#include <string>

namespace openglpanel::x11 {

// Installs our Xlib error handler once; called whenever the layer starts using a display.
void InstallXErrorHandler();

// True when BATEAU_TRACE_X_ERRORS is switched on (EnvironmentSwitchOn: read at each error, so a
// program or test may switch it on at any time).
bool XErrorTraceWanted();
// An error in one line, from Xlib's own tables (no request is sent, so it may be called from the
// error handler): "<the server's error text> (code N), request N (<request name>) minor N", the
// request named as Xlib's error database names it, an extension's by the extension's name.
std::string DescribeXError(_XDisplay* display, const XErrorEvent& event);
// The line the trace writes for an error outside our calls: "X error outside a call: " and the
// error as DescribeXError gives it, then ", serial N, resource 0x...".
std::string DescribeUnexpectedXError(_XDisplay* display, const XErrorEvent& event);

// Catches the X errors of the requests made on this thread while it lives. Errors of requests
// sent before it opened are not its own: they count as unexpected.
class XErrorTrap {
public:
    explicit XErrorTrap(_XDisplay* display);
    ~XErrorTrap();
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

    // Waits for the server to answer every request sent so far, then tells whether one failed.
    bool SyncAndCheck();
    // True when an error has already arrived (no round trip).
    bool Failed() const { return caught_.error_code != 0; }
    // The Windows last-error code for the first error caught (see XErrorToWindowsCode).
    DWORD WindowsErrorCode() const;
    // The Windows code for a context that glXCreateContextAttribsARB refused while this trap was
    // open (see RefusedContextToWindowsCode).
    DWORD RefusedContextCode() const;
    int XErrorCode() const { return caught_.error_code; }
    int XRequestCode() const { return caught_.request_code; }
    int XMinorCode() const { return caught_.minor_code; }
    // The first error caught in one line (DescribeXError); empty when none was.
    std::string Describe() const;
    // The step failed: the caught error's code and description, or `otherwise` (and no cause)
    // when no error was caught.
    wintypes::SystemResult Failure(DWORD otherwise) const;

    // Called by our handler with an error of this trap's display.
    bool Claims(_XDisplay* display, unsigned long serial) const;
    void Record(const XErrorEvent& event);
    XErrorTrap* Outer() const { return outer_; }

private:
    _XDisplay* display_;
    unsigned long firstSerial_;
    XErrorEvent caught_{}; // error_code 0 until an error is caught
    XErrorTrap* outer_;
};

// The table from X and GLX errors to Windows codes:
//   BadWindow, BadDrawable, BadPixmap, GLXBadDrawable, GLXBadWindow, GLXBadCurrentWindow,
//   GLXBadCurrentDrawable, GLXBadPixmap            -> ERROR_INVALID_WINDOW_HANDLE
//   BadMatch, GLXBadFBConfig                       -> ERROR_INVALID_PIXEL_FORMAT
//   BadAlloc                                       -> ERROR_NOT_ENOUGH_MEMORY
//   BadValue                                       -> ERROR_INVALID_PARAMETER
//   BadColor, BadGC, BadIDChoice, BadAccess, GLXBadContext, GLXBadContextState,
//   GLXBadContextTag                               -> ERROR_INVALID_HANDLE
//   anything else                                  -> ERROR_GEN_FAILURE
// glxErrorBase is the first error number of the GLX extension on that display (-1 if none).
DWORD XErrorToWindowsCode(int errorCode, int glxErrorBase);

// Why GLX refused a context made with attributes, as WGL_ARB_create_context says it. Mesa answers
// a version it cannot give with GLXBadFBConfig or BadMatch, a profile with GLXBadProfileARB:
//   GLXBadProfileARB                               -> ERROR_INVALID_PROFILE_ARB (0x2096)
//   BadMatch, GLXBadFBConfig                       -> ERROR_INVALID_VERSION_ARB (0x2095)
//   BadValue                                       -> ERROR_INVALID_PARAMETER
//   BadAlloc                                       -> ERROR_NO_SYSTEM_RESOURCES
//   any other error                                -> as XErrorToWindowsCode
//   no error at all (errorCode 0: GLX gave no context and said nothing) -> ERROR_INVALID_VERSION_ARB
DWORD RefusedContextToWindowsCode(int errorCode, int glxErrorBase);

} // namespace openglpanel::x11
