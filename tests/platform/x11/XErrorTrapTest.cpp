// Our Xlib error handler: an X error while a trap is open is the trap's; one outside any trap is
// counted and swallowed instead of ending the program. The table from X and GLX errors to
// Windows codes. (Errors inside the Windows calls are tested with the calls.)
#include "platform/x11/XErrorTrap.h"
#include "tests/support/XServerFixture.h"

#include <X11/Xlib.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <string>

using namespace openglpanel::x11;

namespace {

class XErrors : public XServerFixture {
protected:
    void SetUp() override
    {
        XServerFixture::SetUp();
        InstallXErrorHandler(); // the default handler would end the test program
    }
};

TEST_F(XErrors, ErrorInsideATrapIsItsOwnWithItsWindowsCode)
{
    const int before = UnexpectedXErrorCount();
    XErrorTrap trap(display);
    XMapWindow(display, 0x7FFFFFF); // no such window
    EXPECT_TRUE(trap.SyncAndCheck());
    EXPECT_EQ(trap.XErrorCode(), BadWindow);
    EXPECT_EQ(trap.WindowsErrorCode(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_EQ(UnexpectedXErrorCount(), before);
}

TEST_F(XErrors, ErrorOutsideOurCallsIsCountedNotFatal)
{
    const Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 8, 8, 0, 0, 0);
    XDestroyWindow(display, gone);
    const int before = UnexpectedXErrorCount();
    XMapWindow(display, gone);
    XSync(display, False);
    EXPECT_EQ(UnexpectedXErrorCount(), before + 1);
}

// With the trace switched on, an error outside our calls says what it was on standard error: the
// server's text, the request and the serial; without it, nothing is written.
TEST_F(XErrors, ErrorOutsideOurCallsIsDescribedWhenTracing)
{
    const Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 8, 8, 0, 0, 0);
    XDestroyWindow(display, gone);
    for (const char* setting : {"1", "0", ""}) {
        setenv("BATEAU_TRACE_X_ERRORS", setting, 1);
        const unsigned long serial = NextRequest(display);
        testing::internal::CaptureStderr();
        XMapWindow(display, gone);
        XSync(display, False);
        const std::string written = testing::internal::GetCapturedStderr();
        if (std::string(setting) == "1") {
            EXPECT_THAT(written, testing::HasSubstr("X error outside a call: BadWindow"));
            EXPECT_THAT(written, testing::HasSubstr("(code 3), request 8 (X_MapWindow) minor 0, serial " +
                                                    std::to_string(serial) + ","));
        } else {
            EXPECT_EQ(written, "") << "BATEAU_TRACE_X_ERRORS=" << setting;
        }
    }
    unsetenv("BATEAU_TRACE_X_ERRORS");
}

TEST_F(XErrors, ErrorSentBeforeATrapOpenedIsNotItsOwn)
{
    const Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 8, 8, 0, 0, 0);
    XDestroyWindow(display, gone);
    const int before = UnexpectedXErrorCount();
    XMapWindow(display, gone);
    XNoOp(display); // one innocent request between the failing one and the trap
    XErrorTrap trap(display);
    EXPECT_FALSE(trap.SyncAndCheck());
    EXPECT_EQ(UnexpectedXErrorCount(), before + 1);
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
