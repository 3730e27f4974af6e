// Stands in for WGL_EXT_swap_control: wglSwapIntervalEXT and wglGetSwapIntervalEXT on the window
// of the thread's current context, through the window system's swap control. A window system
// without one (GLX under Xvfb) serves no swap control: the calls fail.
#include "platform/winapi/WglExtensionCalls.h"

#include "platform/winapi/CallEntry.h"
#include "platform/winapi/LastError.h"
#include "platform/winapi/RenderingContext.h"
#include "platform/winapi/Wgl.h"
#include "platform/winapi/WindowSystemInUse.h"

using namespace openglpanel::winapi;

namespace {

// The current context's DC with a GL drawable, or null with the code set.
const DeviceContext* CurrentWindowDC()
{
    const DeviceContext* dc = RenderingContext::CurrentDCOnThisThread();
    if (dc == nullptr || dc->window == nullptr || !WindowSystemInUse().HasDrawable(*dc->window)) {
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
    if (const openglpanel::wintypes::SystemResult set =
            WindowSystemInUse().SetSwapInterval(*dc->window, interval);
        set.Failed()) {
        SetLastError(NoteSystemFailure(set));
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
    if (const std::optional<int> interval = WindowSystemInUse().SwapInterval(*dc->window)) {
        return *interval;
    }
    SetLastError(ERROR_NOT_SUPPORTED);
    return 1;
}
