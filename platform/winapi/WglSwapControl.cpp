// Stands in for WGL_EXT_swap_control: wglSwapIntervalEXT and wglGetSwapIntervalEXT on the window
// of the thread's current context, over GLX_EXT_swap_control (per window) or GLX_MESA_swap_control
// (per context), whichever the display's record found offered (SwapControlOf). A server with
// neither (Xvfb) serves no swap control: the calls fail.
#include "platform/winapi/WglExtensionCalls.h"

#include "platform/winapi/CallEntry.h"
#include "platform/winapi/LastError.h"
#include "platform/winapi/RenderingContext.h"
#include "platform/winapi/Wgl.h"
#include "platform/x11/GlxExtensions.h"
#include "platform/x11/XErrorTrap.h"

#include <GL/glx.h>

using namespace openglpanel::winapi;
using namespace openglpanel::x11;

namespace {

#ifndef GLX_SWAP_INTERVAL_EXT
constexpr int GLX_SWAP_INTERVAL_EXT = 0x20F1;
#endif

using SwapIntervalExt = void (*)(Display*, GLXDrawable, int);
using SwapIntervalMesa = int (*)(unsigned int);
using GetSwapIntervalMesa = int (*)();

template <typename Function> Function GlxFunction(const char* name)
{
    return reinterpret_cast<Function>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

// The current context's DC with a GL window, or null with the code set.
const DeviceContext* CurrentWindowDC()
{
    const DeviceContext* dc = RenderingContext::CurrentDCOnThisThread();
    if (dc == nullptr || dc->window == nullptr || dc->window->glWindow == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return dc;
}

} // namespace

BOOL openglpanel::winapi::SwapIntervalEXT(int interval)
{
    const CallEntry call("wglSwapIntervalEXT");
    if (call.Refused()) {
        return FALSE;
    }
    const DeviceContext* dc = CurrentWindowDC();
    if (dc == nullptr) {
        return FALSE;
    }
    if (interval < 0) {
        SetLastError(ERROR_INVALID_DATA);
        return FALSE;
    }
    XErrorTrap trap(dc->display);
    switch (SwapControlOf(dc->display, dc->screen)) {
    case SwapControl::Ext:
        GlxFunction<SwapIntervalExt>("glXSwapIntervalEXT")(dc->display, dc->window->glWindow, interval);
        break;
    case SwapControl::Mesa:
        if (GlxFunction<SwapIntervalMesa>("glXSwapIntervalMESA")(static_cast<unsigned>(interval)) != 0) {
            SetLastError(ERROR_INVALID_DATA);
            return FALSE;
        }
        break;
    case SwapControl::NotOffered:
        SetLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
    }
    if (trap.SyncAndCheck()) {
        SetLastError(trap.WindowsErrorCode());
        return FALSE;
    }
    return TRUE;
}

int openglpanel::winapi::GetSwapIntervalEXT()
{
    const DeviceContext* dc = CurrentWindowDC();
    if (dc == nullptr) {
        return 1;
    }
    switch (SwapControlOf(dc->display, dc->screen)) {
    case SwapControl::Ext: {
        unsigned int interval = 1;
        XErrorTrap trap(dc->display);
        glXQueryDrawable(dc->display, dc->window->glWindow, GLX_SWAP_INTERVAL_EXT, &interval);
        return static_cast<int>(interval);
    }
    case SwapControl::Mesa:
        return GlxFunction<GetSwapIntervalMesa>("glXGetSwapIntervalMESA")();
    case SwapControl::NotOffered:
        break;
    }
    SetLastError(ERROR_NOT_SUPPORTED);
    return 1;
}
