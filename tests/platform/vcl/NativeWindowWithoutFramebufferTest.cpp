// A context made the Windows way on a control's own window, current with no DC: no default
// framebuffer, on whichever window system runs (GLX here, EGL's surfaceless contexts in the CTest
// entry Vcl.NoDefaultFramebufferOnWayland), and its window's framebuffer again once the DC is given.
#include "platform/vcl/Vcl.h"

#include "platform/winapi/WinApi.h"
#include "tests/platform/vcl/WindowsStyleFormat.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(NoDefaultFramebuffer, ANullDCLeavesTheContextCurrentWithoutTheWindow)
{
    TForm form(nullptr);
    form.SetBounds(40, 30, 160, 120);
    auto* panel = new TPanel(&form);
    panel->SetBounds(0, 0, 120, 90);
    panel->SetParent(&form);
    panel->SetNativeWindow(true);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));

    HWND window = panel->Handle();
    HDC dc = GetDC(window);
    ASSERT_EQ(SetWindowsStyleFormat(dc), TRUE) << GetLastError();
    HGLRC context = wglCreateContext(dc);
    ASSERT_NE(context, nullptr) << GetLastError();
    ASSERT_EQ(wglMakeCurrent(dc, context), TRUE) << GetLastError();
    const auto status =
        reinterpret_cast<PFNGLCHECKFRAMEBUFFERSTATUSPROC>(wglGetProcAddress("glCheckFramebufferStatus"));
    if (status == nullptr) {
        GTEST_SKIP() << "a context below OpenGL 3.0: " << glGetString(GL_VERSION);
    }
    EXPECT_EQ(status(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));

    ASSERT_EQ(wglMakeCurrent(nullptr, context), TRUE) << GetLastError();
    EXPECT_EQ(wglGetCurrentContext(), context);
    EXPECT_EQ(wglGetCurrentDC(), nullptr);
    EXPECT_EQ(status(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_UNDEFINED));

    ASSERT_EQ(wglMakeCurrent(dc, context), TRUE) << GetLastError();
    EXPECT_EQ(wglGetCurrentDC(), dc);
    EXPECT_EQ(status(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(context);
    ReleaseDC(window, dc);
}

} // namespace
