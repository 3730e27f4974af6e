// Our Xlib error handler: an X error during a call becomes the call's last-error code; one
// outside any call is counted and swallowed instead of ending the program.
#include "AttachedWindowTest.h"

#include "platform/x11/XErrorTrap.h"

#include <X11/Xlib.h>

namespace {

using XErrors = AttachedWindowTest;

TEST_F(XErrors, BadWindowDuringACallBecomesItsErrorCode)
{
    // The toolkit's window vanishes behind the layer's back: the GL child cannot be made in it.
    XDestroyWindow(display, NativeOf(window));
    XSync(display, False);
    const int unexpectedBefore = winapi_test_seam::UnexpectedXErrorCount();
    const PIXELFORMATDESCRIPTOR request = DefaultsRequest();
    const int format = ChoosePixelFormat(dc, &request);
    ASSERT_NE(format, 0);
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(SetPixelFormat(dc, format, &request), FALSE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_EQ(GetPixelFormat(dc), 0);
    EXPECT_EQ(winapi_test_seam::UnexpectedXErrorCount(), unexpectedBefore);
}

TEST_F(XErrors, ErrorOutsideOurCallsIsCountedNotFatal)
{
    const Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 8, 8, 0, 0, 0);
    XDestroyWindow(display, gone);
    const int before = winapi_test_seam::UnexpectedXErrorCount();
    XMapWindow(display, gone);
    XSync(display, False);
    EXPECT_EQ(winapi_test_seam::UnexpectedXErrorCount(), before + 1);
}

TEST_F(XErrors, ErrorSentBeforeATrapOpenedIsNotItsOwn)
{
    const Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 8, 8, 0, 0, 0);
    XDestroyWindow(display, gone);
    const int before = winapi_test_seam::UnexpectedXErrorCount();
    XMapWindow(display, gone);
    XNoOp(display); // one innocent request between the failing one and the trap
    XErrorTrap trap(display);
    EXPECT_FALSE(trap.SyncAndCheck());
    EXPECT_EQ(winapi_test_seam::UnexpectedXErrorCount(), before + 1);
}

TEST(XErrorCodes, XAndGlxErrorsMapToWindowsCodes)
{
    constexpr int glxBase = 160;
    struct Case {
        int xError;
        DWORD expected;
    };
    const Case cases[] = {
        {BadWindow, ERROR_INVALID_WINDOW_HANDLE},
        {BadDrawable, ERROR_INVALID_WINDOW_HANDLE},
        {BadMatch, ERROR_INVALID_PIXEL_FORMAT},
        {BadAlloc, ERROR_NOT_ENOUGH_MEMORY},
        {BadValue, ERROR_INVALID_PARAMETER},
        {BadColor, ERROR_INVALID_HANDLE},
        {BadLength, ERROR_GEN_FAILURE},
        {glxBase + 0, ERROR_INVALID_HANDLE},
        {glxBase + 2, ERROR_INVALID_WINDOW_HANDLE},
        {glxBase + 9, ERROR_INVALID_PIXEL_FORMAT},
        {glxBase + 12, ERROR_INVALID_WINDOW_HANDLE},
        {glxBase + 6, ERROR_GEN_FAILURE},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(XErrorToWindowsCode(each.xError, glxBase), each.expected) << each.xError;
    }
    EXPECT_EQ(XErrorToWindowsCode(BadWindow, -1), ERROR_INVALID_WINDOW_HANDLE);
}

} // namespace
