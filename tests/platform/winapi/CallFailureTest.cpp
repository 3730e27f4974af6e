// The failure record kept beside the last-error code: which call the program made, its code, and
// the X error that caused it, as a bug report needs them; and the trace that writes each one out.
#include "AttachedWindowTest.h"
#include "platform/winapi/CallEntry.h"

#include <X11/Xlib.h>

#include <cstdint>
#include <cstdlib>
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

TEST_F(CallFailure, AnXErrorIsRecordedWithTheCallTheProgramMade)
{
    // The window goes behind the layer's back: the server answers the read with BadWindow.
    HWND target = Attach(32, 32);
    HDC targetDC = GetDC(target);
    ASSERT_NE(targetDC, nullptr);
    XDestroyWindow(display, NativeOf(target));
    XSync(display, False);
    std::vector<std::uint32_t> pixels(16 * 16);
    ASSERT_EQ(ReadWindowPixels(targetDC, 0, 0, 16, 16, pixels.data(), 16), FALSE);
    const DWORD code = GetLastError();
    EXPECT_EQ(code, static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));

    const auto& failure = LastCallFailure();
    EXPECT_EQ(failure.call, "ReadWindowPixels");
    EXPECT_EQ(failure.code, code);
    EXPECT_NE(failure.cause.find("BadWindow"), std::string::npos) << failure.cause;
    EXPECT_NE(failure.cause.find("X_GetWindowAttributes"), std::string::npos) << failure.cause;
    EXPECT_EQ(DescribeCallFailure(failure), "ReadWindowPixels failed with 1400: " + failure.cause);
}

TEST_F(CallFailure, InnerStepsAndPlannedFailuresCountForTheOuterCall)
{
    SetFormat(dc, DefaultsRequest());
    test_seam::FailCall("glXCreateNewContext", ERROR_INVALID_PIXEL_FORMAT);
    EXPECT_EQ(wglCreateContext(dc), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PIXEL_FORMAT));
    EXPECT_EQ(LastCallFailure().call, "wglCreateContext");
    EXPECT_EQ(LastCallFailure().cause, "planned by a test");

    // A failure without an X error behind it has no cause; a program's own code records nothing.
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
