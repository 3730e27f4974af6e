// Stands in for the GDI pixel-format calls: ChoosePixelFormat, DescribePixelFormat,
// SetPixelFormat, GetPixelFormat and SwapBuffers. Formats are those the window system offers for
// the DC's screen (WindowSystem.h); the choice can be traced (PixelFormatTrace.h). No layer
// planes, no bitmap or printer formats.
#include "platform/winapi/Gdi.h"

#include "platform/winapi/CallEntry.h"
#include "platform/winapi/HandleRegistry.h"
#include "platform/winapi/LastError.h"
#include "platform/winapi/PixelFormat.h"
#include "platform/winapi/PixelFormatTrace.h"
#include "platform/winapi/WindowSystemInUse.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>

using namespace openglpanel::winapi;
using openglpanel::wintypes::DescriptorsOf;
using openglpanel::wintypes::PixelFormatOffer;
using openglpanel::wintypes::SingleSampledCount;

namespace {

// Callers return 0 or FALSE at once when this fails, leaving ERROR_INVALID_HANDLE as the last
// error.
bool IsLiveDC(HDC dc)
{
    if (!HandleRegistry::Instance().deviceContexts.Contains(dc)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    return true;
}

} // namespace

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* request)
{
    const CallEntry call("ChoosePixelFormat");
    // When the call entry refuses, the call returns 0 without setting an error here.
    if (call.Refused() || !IsLiveDC(dc)) {
        return 0;
    }
    if (request == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // A descriptor cannot ask for samples: the choice is among the single-sampled formats, which
    // lead the table.
    const std::vector<PixelFormatOffer> formats = WindowSystemInUse().PixelFormats(*dc);
    const std::vector<PIXELFORMATDESCRIPTOR> candidates = DescriptorsOf(formats);
    const int chosen =
        ChooseClosestPixelFormat(std::span(candidates).first(SingleSampledCount(formats)), *request);
    // The trace receives every format, including the multisampled ones left out of the choice.
    if (PixelFormatTraceWanted()) {
        std::fputs(PixelFormatChoiceTrace(*request, formats, chosen).c_str(), stderr);
    }
    // 0 means no single-sampled format qualified for the descriptor.
    if (chosen == 0) {
        SetLastError(ERROR_INVALID_PIXEL_FORMAT);
    }
    return chosen;
}

int DescribePixelFormat(HDC dc, int format, UINT size, PIXELFORMATDESCRIPTOR* descriptor)
{
    const CallEntry call("DescribePixelFormat");
    if (call.Refused() || !IsLiveDC(dc)) {
        return 0;
    }
    const std::vector<PixelFormatOffer> formats = WindowSystemInUse().PixelFormats(*dc);
    const int count = static_cast<int>(formats.size());
    // A null descriptor asks only for the count, so the format number is not checked.
    if (descriptor == nullptr) {
        return count;
    }
    if (format < 1 || format > count) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // At most `size` bytes are copied: a smaller size copies part of the descriptor, and a size of
    // 0 copies nothing while the count is still returned.
    const std::size_t bytes = std::min<std::size_t>(size, sizeof(PIXELFORMATDESCRIPTOR));
    std::memcpy(descriptor, &formats[static_cast<std::size_t>(format - 1)].descriptor, bytes);
    return count;
}

BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* /*descriptor: informational*/)
{
    const CallEntry call("SetPixelFormat");
    if (call.Refused() || !IsLiveDC(dc)) {
        return FALSE;
    }
    // A DC without a window is the screen's.
    WindowRecord* window = dc->window;
    if (window == nullptr) {
        SetLastError(ERROR_INVALID_PIXEL_FORMAT); // the screen's format is not ours to change
        return FALSE;
    }
    if (window->pixelFormat != 0) {
        // A window's pixel format is set once for its life.
        if (window->pixelFormat == format) {
            // Setting the same format again succeeds without making a second drawable.
            return TRUE;
        }
        SetLastError(ERROR_INVALID_PIXEL_FORMAT);
        return FALSE;
    }
    const std::vector<PixelFormatOffer> formats = WindowSystemInUse().PixelFormats(*dc);
    if (format < 1 || format > static_cast<int>(formats.size())) {
        SetLastError(ERROR_INVALID_PIXEL_FORMAT);
        return FALSE;
    }
    // The drawable is made before the format is recorded, so a failure leaves the window unset and
    // a later call may try again.
    const openglpanel::wintypes::SystemResult made =
        WindowSystemInUse().CreateDrawable(*window, formats[static_cast<std::size_t>(format - 1)]);
    if (made.Failed()) {
        SetLastError(NoteSystemFailure(made));
        return FALSE;
    }
    window->pixelFormat = format;
    return TRUE;
}

int GetPixelFormat(HDC dc)
{
    if (!IsLiveDC(dc)) {
        return 0;
    }
    // A screen DC, or a window whose format was never set, gives 0 with
    // ERROR_INVALID_PIXEL_FORMAT.
    if (dc->window == nullptr || dc->window->pixelFormat == 0) {
        SetLastError(ERROR_INVALID_PIXEL_FORMAT);
        return 0;
    }
    return dc->window->pixelFormat;
}

BOOL SwapBuffers(HDC dc)
{
    const CallEntry call("SwapBuffers");
    if (call.Refused() || !IsLiveDC(dc)) {
        return FALSE;
    }
    WindowRecord* window = dc->window;
    // The drawable exists only after a successful SetPixelFormat, so swapping before that fails.
    if (window == nullptr || !WindowSystemInUse().HasDrawable(*window)) {
        SetLastError(ERROR_INVALID_PIXEL_FORMAT);
        return FALSE;
    }
    if (const openglpanel::wintypes::SystemResult swapped = WindowSystemInUse().Swap(*window);
        swapped.Failed()) {
        SetLastError(NoteSystemFailure(swapped));
        return FALSE;
    }
    return TRUE;
}
