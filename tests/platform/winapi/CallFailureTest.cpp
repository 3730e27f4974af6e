// The failure record kept beside the last-error code: which call the program made, its code, and
// the X error that caused it, as a bug report needs them; and the trace that writes each one out.
#include "AttachedWindowTest.h"
#include "platform/winapi/CallEntry.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

class CallFailure : public AttachedWindowTest {
protected:
    void TearDown() override
    {
        unsetenv("BATEAU_TRACE_FAILURES");
        AttachedWindowTest::TearDown();
    }
};

// Each a thing taken away behind the layer's back: the X server answers the read of a window that
// is gone with BadWindow; GLX refuses a context that is gone on its own side, before it sends any
// request, with a GLXBadContext stamped with the request sent before the call.
TEST_F(CallFailure, AnXErrorIsRecordedWithTheCallTheProgramMade)
{
    struct Case {
        const char* what;
        std::function<BOOL()> call; // takes the thing away, then makes the call, which fails
        const char* callName;
        DWORD code;
        std::vector<std::string> inCause;
    };
    const Case cases[] = {
        {"a window gone",
         [&] {
             HWND target = Attach(32, 32);
             HDC targetDC = GetDC(target);
             EXPECT_NE(targetDC, nullptr);
             XDestroyWindow(display, NativeOf(target));
             XSync(display, False);
             std::vector<std::uint32_t> pixels(16 * 16);
             return ReadWindowPixels(targetDC, 0, 0, 16, 16, pixels.data(), 16);
         },
         "ReadWindowPixels",
         ERROR_INVALID_WINDOW_HANDLE,
         {"BadWindow", "X_GetWindowAttributes"}},
        {"a context gone",
         [&] {
             SetFormat(dc, DefaultsRequest());
             HGLRC context = CreateContext(dc);
             EXPECT_EQ(wglMakeCurrent(dc, context), TRUE) << GetLastError();
             const GLXContext made = glXGetCurrentContext();
             EXPECT_NE(made, nullptr);
             wglMakeCurrent(nullptr, nullptr);
             glXDestroyContext(display, made);
             XSync(display, False);
             return wglMakeCurrent(dc, context);
         },
         "wglMakeCurrent",
         ERROR_INVALID_HANDLE,
         {"GLXBadContext", "X_GLXMakeContextCurrent"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int unexpectedBefore = test_seam::UnexpectedXErrorCount();
        ASSERT_EQ(c.call(), FALSE);
        const DWORD code = GetLastError();
        EXPECT_EQ(code, c.code);

        const auto& failure = LastCallFailure();
        EXPECT_EQ(failure.call, c.callName);
        EXPECT_EQ(failure.code, code);
        for (const std::string& part : c.inCause) {
            EXPECT_NE(failure.cause.find(part), std::string::npos) << failure.cause;
        }
        EXPECT_EQ(DescribeCallFailure(failure),
                  std::string(c.callName) + " failed with " + std::to_string(c.code) + ": " + failure.cause);
        XSync(display, False);
        EXPECT_EQ(test_seam::UnexpectedXErrorCount(), unexpectedBefore) << "the error is the call's";
    }
}

TEST_F(CallFailure, InnerStepsAndPlannedFailuresCountForTheOuterCall)
{
    SetFormat(dc, DefaultsRequest());
    test_seam::FailCall("glXCreateNewContext", ERROR_INVALID_PIXEL_FORMAT);
    EXPECT_EQ(wglCreateContext(dc), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PIXEL_FORMAT));
    EXPECT_EQ(LastCallFailure().call, "wglCreateContext");
    EXPECT_EQ(LastCallFailure().cause, "planned by a test");

    // A failure without an X error behind it has no cause, even when the call before failed with
    // the same code and a cause of its own; a program's own code records nothing.
    test_seam::FailCall("SwapBuffers", ERROR_INVALID_HANDLE);
    EXPECT_EQ(SwapBuffers(dc), FALSE);
    EXPECT_EQ(LastCallFailure().cause, "planned by a test");
    int notADC = 0;
    EXPECT_EQ(ReleaseDC(nullptr, reinterpret_cast<HDC>(&notADC)), 0);
    EXPECT_EQ(LastCallFailure().call, "ReleaseDC");
    EXPECT_EQ(LastCallFailure().cause, "");
    SetLastError(ERROR_NOT_SUPPORTED);
    EXPECT_EQ(LastCallFailure().call, "ReleaseDC");
    EXPECT_EQ(LastCallFailure().code, static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(CallFailure, TheTraceWritesEachFailureWhenAsked)
{
    for (const bool traced : {false, true}) {
        if (traced) {
            setenv("BATEAU_TRACE_FAILURES", "1", 1);
        }
        testing::internal::CaptureStderr();
        test_seam::FailCall("SwapBuffers", ERROR_INVALID_HANDLE);
        EXPECT_EQ(SwapBuffers(dc), FALSE);
        const std::string written = testing::internal::GetCapturedStderr();
        EXPECT_EQ(written, traced ? "SwapBuffers failed with 6: planned by a test\n" : "") << traced;
    }
}

} // namespace
