// Stands in for the way Windows reports a failed call: an X or GLX error raised while one of our
// calls runs becomes that call's last-error code. Our own Xlib error handler replaces the default
// one (which would end the program); errors outside our calls are counted, and with
// BATEAU_TRACE_X_ERRORS=1 in the environment each is also described on standard error.
#pragma once

#include "platform/wintypes/WinTypes.h"

#include <X11/Xlib.h>

#include <string>

namespace openglpanel::x11 {

// Installs our Xlib error handler once; called whenever the layer starts using a display.
void InstallXErrorHandler();

// Errors that arrived while no trap was open (swallowed, not fatal).
int UnexpectedXErrorCount();

// True when BATEAU_TRACE_X_ERRORS is set to anything but empty or "0" (read at each error, so a
// program or test may switch it on at any time).
bool XErrorTraceWanted();
// The line the trace writes for an error: "X error outside a call: <the server's error text>
// (code N), request N (<request name>) minor N, serial N, resource 0x...".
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
    bool Failed() const { return errorCode_ != 0; }
    // The Windows last-error code for the first error caught (see XErrorToWindowsCode).
    DWORD WindowsErrorCode() const;
    int XErrorCode() const { return errorCode_; }
    int XRequestCode() const { return requestCode_; }

    // Called by our handler with an error of this trap's display.
    bool Claims(_XDisplay* display, unsigned long serial) const;
    void Record(int errorCode, int requestCode);
    XErrorTrap* Outer() const { return outer_; }

private:
    _XDisplay* display_;
    unsigned long firstSerial_;
    int errorCode_ = 0;
    int requestCode_ = 0;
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

} // namespace openglpanel::x11
