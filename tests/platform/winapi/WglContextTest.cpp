// WGL contexts over GLX on the real X server: creation, make-current, drawing, swapping and the
// failures the panel reports.
#include "AttachedWindowTest.h"
#include "platform/wintypes/Records.h"

#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <array>
#include <string>

namespace {

// Holds every other client of the server still for as long as it lives.
class ServerGrab {
public:
    explicit ServerGrab(Display* display) : display_(display)
    {
        XGrabServer(display_);
        XSync(display_, False);
    }
    ~ServerGrab()
    {
        XUngrabServer(display_);
        XSync(display_, False);
    }
    ServerGrab(const ServerGrab&) = delete;
    ServerGrab& operator=(const ServerGrab&) = delete;

private:
    Display* display_;
};

using WglContext = AttachedWindowTest;

std::array<GLubyte, 4> CentrePixel()
{
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    std::array<GLubyte, 4> pixel{};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(viewport[2] / 2, viewport[3] / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    return pixel;
}

TEST_F(WglContext, CreateContextNeedsPixelFormat)
{
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(wglCreateContext(dc), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PIXEL_FORMAT);
}

TEST_F(WglContext, CurrentContextClearsReadsAndSwaps)
{
    const int format = SetFormat(dc, DefaultsRequest());
    HGLRC context = CreateContext(dc);
    ASSERT_NE(context, nullptr) << GetLastError();
    ASSERT_EQ(wglMakeCurrent(dc, context), TRUE) << GetLastError();
    EXPECT_EQ(wglGetCurrentContext(), context);
    EXPECT_EQ(wglGetCurrentDC(), dc);

    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    ASSERT_NE(renderer, nullptr);
    EXPECT_FALSE(std::string(renderer).empty());

    // The context's framebuffer is the described format.
    PIXELFORMATDESCRIPTOR described{};
    DescribePixelFormat(dc, format, sizeof(described), &described);
    GLint depthBits = -1;
    GLint redBits = -1;
    GLboolean doubleBuffer = GL_FALSE;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    glGetIntegerv(GL_RED_BITS, &redBits);
    glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffer);
    EXPECT_EQ(depthBits, described.cDepthBits);
    EXPECT_EQ(redBits, described.cRedBits);
    EXPECT_EQ(doubleBuffer, GL_TRUE);

    glViewport(0, 0, 64, 48);
    glClearColor(203 / 255.0f, 58 / 255.0f, 141 / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const std::array<GLubyte, 4> pixel = CentrePixel();
    EXPECT_EQ(pixel[0], 203);
    EXPECT_EQ(pixel[1], 58);
    EXPECT_EQ(pixel[2], 141);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    EXPECT_EQ(SwapBuffers(dc), TRUE) << GetLastError();
    EXPECT_EQ(wglMakeCurrent(nullptr, nullptr), TRUE);
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_EQ(wglGetCurrentDC(), nullptr);
    EXPECT_EQ(glXGetCurrentContext(), nullptr);
}

TEST_F(WglContext, MakeCurrentFailuresGiveCodesAndLeaveNoneCurrent)
{
    SetFormat(dc, DefaultsRequest());
    HGLRC context = CreateContext(dc);
    ASSERT_NE(context, nullptr);
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    int notAHandle = 0; // an address no handle has

    struct Case {
        const char* name;
        HDC dc;
        HGLRC context;
        DWORD expected;
    };
    const Case cases[] = {
        // A null DC is no failure for a context of 3.0 or later (WglWithoutFramebufferTest.cpp).
        {"made-up DC", reinterpret_cast<HDC>(&notAHandle), context, ERROR_INVALID_HANDLE},
        {"made-up context", dc, reinterpret_cast<HGLRC>(screen), ERROR_INVALID_HANDLE},
        {"screen DC has no pixel format", screen, context, ERROR_INVALID_PIXEL_FORMAT},
    };
    for (const Case& each : cases) {
        ASSERT_EQ(wglMakeCurrent(dc, context), TRUE) << each.name;
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(wglMakeCurrent(each.dc, each.context), FALSE) << each.name;
        EXPECT_EQ(GetLastError(), each.expected) << each.name;
        EXPECT_EQ(wglGetCurrentContext(), nullptr) << each.name;
        EXPECT_EQ(glXGetCurrentContext(), nullptr) << each.name;
    }
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
}

// A GL window the server no longer has (another client destroyed it behind the layer's back): the
// make-current and the swap say so with the code of a window that is gone, and nothing is current.
TEST_F(WglContext, AWindowTheServerLostFailsTheMakeCurrentAndTheSwap)
{
    SetFormat(dc, DefaultsRequest());
    HGLRC context = CreateContext(dc);
    ASSERT_NE(context, nullptr);
    Display* own = dc->window->display;
    XDestroyWindow(own, dc->window->glWindow);
    XSync(own, False);

    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(wglMakeCurrent(dc, context), FALSE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_EQ(glXGetCurrentContext(), nullptr);
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(SwapBuffers(dc), FALSE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

// Without a context, wglMakeCurrent releases the thread's current one and succeeds: the DC is not
// looked at, whether it is the context's, another, null or no DC at all.
TEST_F(WglContext, MakingNoContextCurrentReleasesTheCurrentOneWhateverTheDC)
{
    SetFormat(dc, DefaultsRequest());
    HGLRC context = CreateContext(dc);
    ASSERT_NE(context, nullptr);
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    struct Case {
        const char* name;
        HDC dc;
    };
    for (const Case& each :
         {Case{"its own DC", dc}, Case{"the screen DC", screen}, Case{"a null DC", nullptr},
          Case{"no DC at all", reinterpret_cast<HDC>(context)}}) {
        ASSERT_EQ(wglMakeCurrent(dc, context), TRUE) << each.name;
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(wglMakeCurrent(each.dc, nullptr), TRUE) << each.name;
        EXPECT_EQ(GetLastError(), ERROR_SUCCESS) << each.name;
        EXPECT_EQ(wglGetCurrentContext(), nullptr) << each.name;
        EXPECT_EQ(wglGetCurrentDC(), nullptr) << each.name;
        EXPECT_EQ(glXGetCurrentContext(), nullptr) << each.name;
    }
    EXPECT_EQ(wglMakeCurrent(dc, nullptr), TRUE) << "with none current, there is nothing to release";
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
}

TEST_F(WglContext, ContextOfOtherFormatIsRefused)
{
    SetFormat(dc, DefaultsRequest());
    HGLRC context = CreateContext(dc);
    HWND other = Attach(32, 32);
    HDC otherDC = GetDC(other);
    SetFormat(otherDC, Request(PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, 24, 16));
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(wglMakeCurrent(otherDC, context), FALSE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PIXEL_FORMAT);
}

TEST_F(WglContext, ContextWorksOnAnotherWindowOfItsFormat)
{
    SetFormat(dc, DefaultsRequest());
    HGLRC context = CreateContext(dc);
    HWND other = Attach(32, 32);
    HDC otherDC = GetDC(other);
    SetFormat(otherDC, DefaultsRequest());
    ASSERT_EQ(wglMakeCurrent(otherDC, context), TRUE) << GetLastError();
    glClearColor(37 / 255.0f, 162 / 255.0f, 219 / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const std::array<GLubyte, 4> pixel = CentrePixel();
    EXPECT_EQ(pixel[0], 37);
    EXPECT_EQ(pixel[1], 162);
    EXPECT_EQ(pixel[2], 219);
}

// The panel makes its pair current for every frame: the pair current already asks GLX nothing;
// another pair does, and so does the same pair once GLX has been given another context.
TEST_F(WglContext, MakingThePairCurrentAgainAsksGlxNothing)
{
    SetFormat(dc, DefaultsRequest());
    HGLRC context = CreateContext(dc);
    HWND other = Attach(32, 32);
    HDC otherDC = GetDC(other);
    SetFormat(otherDC, DefaultsRequest());
    ASSERT_EQ(wglMakeCurrent(dc, context), TRUE) << GetLastError();

    openglpanel::winapi::test_seam::FailCall("glXMakeContextCurrent", ERROR_GEN_FAILURE);
    EXPECT_EQ(wglMakeCurrent(dc, context), TRUE) << "no GLX call for the pair already current";
    EXPECT_EQ(wglGetCurrentDC(), dc);

    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(wglMakeCurrent(otherDC, context), FALSE) << "another pair asks GLX";
    EXPECT_EQ(GetLastError(), ERROR_GEN_FAILURE);
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_EQ(glXGetCurrentContext(), nullptr);
    ASSERT_EQ(wglMakeCurrent(otherDC, context), TRUE) << "the planned failure is used up";

    glXMakeContextCurrent(other->display, None, None, nullptr); // behind WGL's back
    openglpanel::winapi::test_seam::FailCall("glXMakeContextCurrent", ERROR_GEN_FAILURE);
    EXPECT_EQ(wglMakeCurrent(otherDC, context), FALSE) << "GLX no longer has the pair: it is asked";
    openglpanel::winapi::test_seam::ClearFailures();
    ASSERT_EQ(wglMakeCurrent(otherDC, context), TRUE) << GetLastError();
    EXPECT_NE(glXGetCurrentContext(), nullptr);
}

TEST_F(WglContext, DeletedContextIsStale)
{
    SetFormat(dc, DefaultsRequest());
    HGLRC context = CreateContext(dc);
    ASSERT_EQ(wglMakeCurrent(dc, context), TRUE);
    EXPECT_EQ(wglDeleteContext(context), TRUE);
    EXPECT_EQ(wglGetCurrentContext(), nullptr) << "deleting the current context makes none current";
    EXPECT_EQ(glXGetCurrentContext(), nullptr);

    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(wglMakeCurrent(dc, context), FALSE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(wglDeleteContext(context), FALSE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(WglContext, SwapWithoutPixelFormatFails)
{
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(SwapBuffers(dc), FALSE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PIXEL_FORMAT);
}

TEST_F(WglContext, SwapShowsTheBackBufferInTheWindow)
{
    SetFormat(dc, DefaultsRequest());
    HGLRC context = CreateContext(dc);
    // Windows of tests running beside this one may come over this one, and X keeps no pixels of
    // an obscured window: hold the other clients still while drawing and reading back on top.
    // The grab is the GL connection's (the layer's own), since it must go on drawing meanwhile.
    XRaiseWindow(display, NativeOf(window));
    XSync(display, False);
    XImage* image = nullptr;
    {
        const ServerGrab grab(window->display);
        ASSERT_EQ(wglMakeCurrent(dc, context), TRUE);
        glClearColor(172 / 255.0f, 213 / 255.0f, 46 / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ASSERT_EQ(SwapBuffers(dc), TRUE);
        glFinish();

        const std::vector<unsigned long> children = ChildWindowsOf(window->display, NativeOf(window));
        ASSERT_EQ(children.size(), 1u);
        image = XGetImage(window->display, children[0], 10, 10, 1, 1, AllPlanes, ZPixmap);
    }
    ASSERT_NE(image, nullptr);
    // The window's visual is the 8-bit-a-channel one of the depth-24 screen.
    const unsigned long pixel = XGetPixel(image, 0, 0);
    EXPECT_EQ(pixel & image->red_mask, 172ul << 16);
    EXPECT_EQ(pixel & image->green_mask, 213ul << 8);
    EXPECT_EQ(pixel & image->blue_mask, 46ul);
    XDestroyImage(image);
}

} // namespace
