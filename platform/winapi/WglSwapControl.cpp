// Stands in for WGL_EXT_swap_control: wglSwapIntervalEXT and wglGetSwapIntervalEXT on the window
// of the thread's current context, over GLX_EXT_swap_control (per window) or GLX_MESA_swap_control
// (per context). A server with neither (Xvfb) serves no swap control: the calls fail.
#include "platform/winapi/WglExtensionCalls.h"

#include "platform/winapi/LastError.h"
#include "platform/winapi/RenderingContext.h"
#include "platform/winapi/TestSeam.h"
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

bool Offers(const DeviceContext& dc, const char* extension)
{
    return GlxOffers(dc.display, dc.screen, extension);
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
    if (test_seam::ShouldFail("wglSwapIntervalEXT")) {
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
    if (Offers(*dc, "GLX_EXT_swap_control")) {
        GlxFunction<SwapIntervalExt>("glXSwapIntervalEXT")(dc->display, dc->window->glWindow, interval);
    } else if (Offers(*dc, "GLX_MESA_swap_control")) {
        if (GlxFunction<SwapIntervalMesa>("glXSwapIntervalMESA")(static_cast<unsigned>(interval)) != 0) {
            SetLastError(ERROR_INVALID_DATA);
            return FALSE;
        }
    } else {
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
    if (Offers(*dc, "GLX_EXT_swap_control")) {
        unsigned int interval = 1;
        XErrorTrap trap(dc->display);
        glXQueryDrawable(dc->display, dc->window->glWindow, GLX_SWAP_INTERVAL_EXT, &interval);
        return static_cast<int>(interval);
    }
    if (Offers(*dc, "GLX_MESA_swap_control")) {
        return GlxFunction<GetSwapIntervalMesa>("glXGetSwapIntervalMESA")();
    }
    SetLastError(ERROR_NOT_SUPPORTED);
    return 1;
}
