// Our Xlib error handler: an X error while a trap is open is the trap's, described in one line;
// one outside any trap is counted and swallowed instead of ending the program. The tables from X
// and GLX errors to Windows codes, for any call and for a refused context. (Errors inside the
// Windows calls are tested with the calls.)
#include "platform/x11/XErrorTrap.h"
#include "platform/winapi/WglExt.h"
#include "platform/x11/GlxErrors.h"
#include "platform/x11/Testing.h"
#include "tests/support/XServerFixture.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <gmock/gmock.h>

#include <functional>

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

// The error a trap caught, as the server sent it (code, request, minor) and in one line with the
// names Xlib knows: a core request's, and a GLX request's with the extension's name, whether the
// error is the core's or one of GLX's own.
TEST_F(XErrors, TheErrorCaughtIsDescribedInOneLine)
{
    int glxMajor = 0;
    int firstEvent = 0;
    int glxBase = 0;
    ASSERT_TRUE(XQueryExtension(display, "GLX", &glxMajor, &firstEvent, &glxBase))
        << "the test server has GLX";
    int count = 0;
    GLXFBConfig* configs = glXGetFBConfigs(display, DefaultScreen(display), &count);
    ASSERT_NE(configs, nullptr);
    const GLXFBConfig config = configs[0];
    XFree(configs);
    constexpr unsigned long noSuchWindow = 0x7FFFFFF;
    // libGLX keeps a record of the window it asked for, refused or not, until it is destroyed.
    GLXWindow madeWindow = 0;
    struct Case {
        const char* what;
        std::function<void()> request;
        int error, major, minor;
        std::string described;
    };
    const Case cases[] = {
        {"a core request", [&] { XMapWindow(display, noSuchWindow); }, BadWindow, 8, 0,
         "BadWindow (invalid Window parameter) (code 3), request 8 (X_MapWindow) minor 0"},
        {"a GLX request, a core error",
         [&] { madeWindow = glXCreateWindow(display, config, noSuchWindow, nullptr); }, BadWindow, glxMajor,
         31,
         "BadWindow (invalid Window parameter) (code 3), request " + std::to_string(glxMajor) +
             " (GLX: X_GLXCreateWindow) minor 31"},
        {"a GLX request, a GLX error", [&] { glXDestroyWindow(display, noSuchWindow); },
         glxBase + GLXBadWindow, glxMajor, 32,
         "GLXBadWindow (code " + std::to_string(glxBase + GLXBadWindow) + "), request " +
             std::to_string(glxMajor) + " (GLX: X_GLXDestroyWindow) minor 32"},
    };
    for (const Case& each : cases) {
        XErrorTrap trap(display);
        EXPECT_EQ(trap.Describe(), "") << "nothing caught yet";
        each.request();
        ASSERT_TRUE(trap.SyncAndCheck()) << each.what;
        EXPECT_EQ(trap.XErrorCode(), each.error) << each.what;
        EXPECT_EQ(trap.XRequestCode(), each.major) << each.what;
        EXPECT_EQ(trap.XMinorCode(), each.minor) << each.what;
        EXPECT_EQ(trap.Describe(), each.described) << each.what;
    }
    XErrorTrap trap(display);
    glXDestroyWindow(display, madeWindow);
    trap.SyncAndCheck();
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

// A context refused by glXCreateContextAttribsARB, in WGL_ARB_create_context's codes.
TEST(XErrorCodes, ARefusedContextMapsToWglCodes)
{
    constexpr int glxBase = 160;
    struct Case {
        int xError;
        DWORD expected;
    };
    const Case cases[] = {
        {glxBase + GLXBadProfileARB, ERROR_INVALID_PROFILE_ARB},
        {glxBase + GLXBadFBConfig, ERROR_INVALID_VERSION_ARB},
        {BadMatch, ERROR_INVALID_VERSION_ARB},
        {BadValue, ERROR_INVALID_PARAMETER},
        {BadAlloc, ERROR_NO_SYSTEM_RESOURCES},
        {BadWindow, ERROR_INVALID_WINDOW_HANDLE}, // any other error: as for any call
        {glxBase + GLXBadContext, ERROR_INVALID_HANDLE},
        {0, ERROR_INVALID_VERSION_ARB}, // no context and no error
    };
    for (const Case& each : cases) {
        EXPECT_EQ(RefusedContextToWindowsCode(each.xError, glxBase), each.expected) << each.xError;
    }
    EXPECT_EQ(RefusedContextToWindowsCode(glxBase + GLXBadProfileARB, -1), ERROR_GEN_FAILURE)
        << "without GLX, a number past the core's is no GLX error";
}

} // namespace
