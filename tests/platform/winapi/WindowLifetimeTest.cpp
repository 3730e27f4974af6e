// Window handles and device contexts over their life: private DCs, screen DCs, repaint requests,
// and stale handles once the toolkit takes its native window away.
#include "AttachedWindowTest.h"
#include "platform/wintypes/Records.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

namespace {

using WindowLifetime = AttachedWindowTest;

// A private DC: GetDC hands back the same handle every time, ReleaseDC returns 1 yet leaves it
// usable, and ChoosePixelFormat still works on it.
TEST_F(WindowLifetime, WindowKeepsOnePrivateDeviceContext)
{
    EXPECT_EQ(GetDC(window), dc);
    EXPECT_EQ(ReleaseDC(window, dc), 1);
    EXPECT_EQ(GetDC(window), dc) << "releasing a private DC does not free it";
    const PIXELFORMATDESCRIPTOR request = DefaultsRequest();
    EXPECT_NE(ChoosePixelFormat(dc, &request), 0);
}

// ReleaseDC returns 0 when the window given is not the DC's own, whether another attached window
// or null, and the DC stays with its window.
TEST_F(WindowLifetime, ReleaseDCWantsTheWindowOfTheDC)
{
    HWND other = Attach(16, 16);
    EXPECT_EQ(ReleaseDC(other, dc), 0);
    EXPECT_EQ(ReleaseDC(nullptr, dc), 0);
    EXPECT_EQ(GetDC(window), dc);
}

// GetDC(nullptr) gives a screen DC distinct from the window's; it can choose formats but refuses
// SetPixelFormat. Unlike a private DC it is freed by the first ReleaseDC, so a second release
// returns 0 with ERROR_INVALID_HANDLE.
TEST_F(WindowLifetime, ScreenDCIsMadeAndFreed)
{
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen, dc);
    const PIXELFORMATDESCRIPTOR request = DefaultsRequest();
    EXPECT_NE(ChoosePixelFormat(screen, &request), 0) << "the screen offers the same formats";
    EXPECT_EQ(SetPixelFormat(screen, 1, &request), FALSE);
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(ReleaseDC(nullptr, screen), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

// `invalidations` counts repaint requests handed to the toolkit: 1 for the first window, then a
// null window reaches both attached windows, 1 + 2 = 3.
TEST_F(WindowLifetime, InvalidateRectAsksTheToolkitToRepaint)
{
    EXPECT_EQ(InvalidateRect(window, nullptr, TRUE), TRUE);
    EXPECT_EQ(invalidations, 1);
    Attach(16, 16);
    EXPECT_EQ(InvalidateRect(nullptr, nullptr, FALSE), TRUE);
    EXPECT_EQ(invalidations, 3) << "a null window invalidates every window";
}

TEST_F(WindowLifetime, HandlesOfADetachedWindowFailWithoutTouchingX)
{
    SetFormat(dc, DefaultsRequest());
    HGLRC context = CreateContext(dc);
    ASSERT_EQ(wglMakeCurrent(dc, context), TRUE);
    // Read before detaching, since the window handle no longer leads to it afterwards.
    const unsigned long native = NativeOf(window);
    ASSERT_EQ(ChildWindowsOf(display, native).size(), 1u);
    // Compared with the count after XSync below, to show that none of the failing calls sent a
    // request the server rejected.
    const int unexpectedBefore = openglpanel::winapi::test_seam::UnexpectedXErrorCount();

    DetachNativeWindow(window);
    EXPECT_EQ(wglGetCurrentContext(), nullptr) << "a context current on the window is released";
    EXPECT_EQ(glXGetCurrentContext(), nullptr);
    EXPECT_TRUE(ChildWindowsOf(display, native).empty()) << "the GL child window is destroyed";

    const PIXELFORMATDESCRIPTOR request = DefaultsRequest();
    struct Case {
        const char* call;
        bool failed;
        DWORD expected;
    };
    // Each case pairs a call's failure with the last error it must leave.
    auto check = [](const Case& each) {
        EXPECT_TRUE(each.failed) << each.call;
        EXPECT_EQ(GetLastError(), each.expected) << each.call;
    };
    SetLastError(ERROR_SUCCESS);
    // Calls that take a window report ERROR_INVALID_WINDOW_HANDLE; calls that take the DC report
    // ERROR_INVALID_HANDLE.
    check({"GetDC", GetDC(window) == nullptr, ERROR_INVALID_WINDOW_HANDLE});
    SetLastError(ERROR_SUCCESS);
    check({"ChoosePixelFormat", ChoosePixelFormat(dc, &request) == 0, ERROR_INVALID_HANDLE});
    SetLastError(ERROR_SUCCESS);
    check({"DescribePixelFormat", DescribePixelFormat(dc, 1, 40, nullptr) == 0, ERROR_INVALID_HANDLE});
    SetLastError(ERROR_SUCCESS);
    check({"SetPixelFormat", SetPixelFormat(dc, 1, &request) == FALSE, ERROR_INVALID_HANDLE});
    SetLastError(ERROR_SUCCESS);
    check({"SwapBuffers", SwapBuffers(dc) == FALSE, ERROR_INVALID_HANDLE});
    SetLastError(ERROR_SUCCESS);
    check({"wglMakeCurrent", wglMakeCurrent(dc, context) == FALSE, ERROR_INVALID_HANDLE});
    SetLastError(ERROR_SUCCESS);
    check({"wglCreateContext", wglCreateContext(dc) == nullptr, ERROR_INVALID_HANDLE});
    SetLastError(ERROR_SUCCESS);
    check({"ReleaseDC", ReleaseDC(window, dc) == 0, ERROR_INVALID_HANDLE});
    SetLastError(ERROR_SUCCESS);
    check({"RealizePalette", RealizePalette(dc) == GDI_ERROR, ERROR_INVALID_HANDLE});
    SetLastError(ERROR_SUCCESS);
    check({"InvalidateRect", InvalidateRect(window, nullptr, TRUE) == FALSE, ERROR_INVALID_WINDOW_HANDLE});

    // Deleting works even though the window the context was made on is gone.
    EXPECT_EQ(wglDeleteContext(context), TRUE) << "the context handle itself stays valid until deleted";
    DetachNativeWindow(window); // twice: ignored
    // Flushes the layer's requests so any X error they caused has arrived before the count is read
    // again.
    XSync(display, False);
    EXPECT_EQ(openglpanel::winapi::test_seam::UnexpectedXErrorCount(), unexpectedBefore);
}

TEST_F(WindowLifetime, ContextOfADetachedWindowCannotShare)
{
    SetFormat(dc, DefaultsRequest());
    HGLRC orphan = CreateContext(dc);
    HDC otherDC = GetDC(Attach(16, 16));
    SetFormat(otherDC, DefaultsRequest());
    HGLRC living = CreateContext(otherDC);
    // Only the first window loses its native window, so the refusal comes from the orphan's side
    // alone.
    DetachNativeWindow(window);
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(wglShareLists(orphan, living), FALSE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(wglMakeCurrent(otherDC, living), TRUE) << "the other window is untouched";
}

// GL's requests and waits go on a connection of the layer's own, not the toolkit's, whose event
// thread would share them; the toolkit's window may still sit unsent in its buffer.
TEST_F(WindowLifetime, GlSideUsesItsOwnConnectionToTheToolkitsServer)
{
    // Made on the toolkit's connection and never flushed here, so the server may not know this
    // window yet when the layer attaches it.
    const Window unsent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 32, 24, 0, 0, 0);
    HWND attached = AttachNativeWindow(display, unsent, 32, 24, {});
    ASSERT_NE(attached, nullptr) << "the toolkit's window is made before the layer names it";
    // The layer's connection differs from the toolkit's but names the same server, and every
    // attached window shares it.
    EXPECT_NE(attached->display, display);
    EXPECT_STREQ(DisplayString(attached->display), DisplayString(display));
    EXPECT_EQ(attached->display, window->display) << "one connection for every window";

    HDC attachedDC = GetDC(attached);
    SetFormat(attachedDC, DefaultsRequest());
    HGLRC context = CreateContext(attachedDC);
    EXPECT_EQ(wglMakeCurrent(attachedDC, context), TRUE);
    // Queried over the toolkit's connection: the GL window made on the layer's connection is found
    // as a child of the toolkit's window.
    EXPECT_EQ(ChildWindowsOf(display, unsent).size(), 1u) << "the GL window is the toolkit window's child";
    wglMakeCurrent(nullptr, nullptr);
    // Detached before the toolkit window is destroyed, so the layer gives up its window first.
    DetachNativeWindow(attached);
    XDestroyWindow(display, unsent);
}

TEST_F(WindowLifetime, AttachRefusesWhatIsNotAWindow)
{
    EXPECT_EQ(AttachNativeWindow(nullptr, 1, 10, 10, {}), nullptr);
    EXPECT_EQ(AttachNativeWindow(display, 0, 10, 10, {}), nullptr);
    const Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 8, 8, 0, 0, 0);
    XDestroyWindow(display, gone);
    // Taken after XDestroyWindow, so only what AttachNativeWindow does with the destroyed window
    // can change the count; its X error must be absorbed by the call itself.
    const int unexpectedBefore = openglpanel::winapi::test_seam::UnexpectedXErrorCount();
    EXPECT_EQ(AttachNativeWindow(display, gone, 10, 10, {}), nullptr);
    EXPECT_EQ(openglpanel::winapi::test_seam::UnexpectedXErrorCount(), unexpectedBefore)
        << "the error was the call's own";
}

} // namespace
