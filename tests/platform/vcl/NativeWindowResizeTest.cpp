// A control given its own GL window (SetNativeWindow) and drawn on the Windows way (GetDC on its
// Handle, a pixel format, wglCreateContext, SwapBuffers): its GL window follows the control's size,
// whatever changed it, so a frame drawn after the resize covers the whole new size. Real Qt widgets
// and events on the real X server.
#include "platform/vcl/Vcl.h"

#include "platform/winapi/ClassLibraryBridge.h"
#include "platform/winapi/WinApi.h"
#include "tests/platform/vcl/WindowsStyleFormat.h"

#include <GL/gl.h>

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The Windows sequence on a control's own window, and what the window shows read back.
class DrawingOnHandle {
public:
    explicit DrawingOnHandle(TWinControl& control) : window_(control.Handle())
    {
        dc_ = GetDC(window_);
        ready_ = dc_ != nullptr && SetWindowsStyleFormat(dc_) == TRUE;
        context_ = ready_ ? wglCreateContext(dc_) : nullptr;
        ready_ = context_ != nullptr;
    }
    ~DrawingOnHandle()
    {
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(context_);
        ReleaseDC(window_, dc_);
    }
    DrawingOnHandle(const DrawingOnHandle&) = delete;
    DrawingOnHandle& operator=(const DrawingOnHandle&) = delete;

    bool Ready() const { return ready_; }

    // Clears the whole window to the colour as a frame of the given size and shows it.
    void Clear(int width, int height, std::uint32_t colour)
    {
        ASSERT_EQ(wglMakeCurrent(dc_, context_), TRUE) << GetLastError();
        glViewport(0, 0, width, height);
        glClearColor(((colour >> 16) & 0xFF) / 255.0f, ((colour >> 8) & 0xFF) / 255.0f,
                     (colour & 0xFF) / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ASSERT_EQ(SwapBuffers(dc_), TRUE) << GetLastError();
        glFinish();
    }

    // How many pixels of the width × height window do not show the colour (what is not read, such
    // as what lies beyond a GL window left smaller, counts as not showing it).
    int PixelsNotShowing(int width, int height, std::uint32_t colour)
    {
        constexpr std::uint32_t unread = 0x00123456; // no pixel read back has alpha 0
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, unread);
        EXPECT_EQ(openglpanel::winapi::ReadWindowPixels(dc_, 0, 0, width, height, pixels.data(), width),
                  TRUE);
        int missing = 0;
        for (std::uint32_t pixel : pixels) {
            missing += Near(pixel, colour) ? 0 : 1;
        }
        return missing;
    }

private:
    static bool Near(std::uint32_t pixel, std::uint32_t colour)
    {
        if ((pixel >> 24) != 0xFF) {
            return false;
        }
        for (int shift : {16, 8, 0}) {
            const int difference =
                static_cast<int>((pixel >> shift) & 0xFF) - static_cast<int>((colour >> shift) & 0xFF);
            if (difference < -2 || difference > 2) {
                return false;
            }
        }
        return true;
    }

    HWND window_;
    HDC dc_ = nullptr;
    HGLRC context_ = nullptr;
    bool ready_ = false;
};

struct Resize {
    const char* name;
    bool clientAligned; // the control fills the form's client area (alClient)
    std::function<void(TForm&, TPanel&)> apply;
};

// A panel of 100 × 80 with its own GL window grows to about 300 × 200, by each of the ways a
// control's size changes; afterwards a frame covers its whole new size, far corner included.
TEST(NativeWindowResize, TheGlWindowFollowsTheControlsSize)
{
    const Resize resizes[] = {
        {"SetBounds", false, [](TForm&, TPanel& panel) { panel.SetBounds(4, 4, 300, 200); }},
        {"Width, then Height", false,
         [](TForm&, TPanel& panel) {
             panel.SetWidth(300);
             panel.SetHeight(200);
         }},
        {"the form's window resized by the toolkit, the panel aligned to its client area", true,
         [](TForm& form, TPanel&) { form.Widget()->resize(320, 220); }},
    };
    for (const Resize& resize : resizes) {
        SCOPED_TRACE(resize.name);
        TForm form(nullptr);
        form.SetBounds(40, 30, resize.clientAligned ? 100 : 320, resize.clientAligned ? 80 : 220);
        auto* panel = new TPanel(&form);
        panel->SetBounds(4, 4, 100, 80);
        panel->SetParent(&form);
        if (resize.clientAligned) {
            panel->SetAlign(alClient);
        }
        panel->SetNativeWindow(true);
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
        const int width = panel->Width();
        const int height = panel->Height();
        ASSERT_LE(width, 110);
        ASSERT_LE(height, 90);

        DrawingOnHandle gl(*panel);
        ASSERT_TRUE(gl.Ready()) << GetLastError();
        gl.Clear(width, height, 0xFF40A020);
        EXPECT_EQ(gl.PixelsNotShowing(width, height, 0xFF40A020), 0) << "before the resize";

        resize.apply(form, *panel);
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel->Width() >= 290 && panel->Height() >= 190; }, 2000))
            << panel->Width() << " x " << panel->Height();
        QTest::qWait(50); // the toolkit's own handling of the new size, then the window system's
        const int grownWidth = panel->Width();
        const int grownHeight = panel->Height();
        gl.Clear(grownWidth, grownHeight, 0xFF3070C0);
        EXPECT_EQ(gl.PixelsNotShowing(grownWidth, grownHeight, 0xFF3070C0), 0)
            << "at " << grownWidth << " x " << grownHeight;
    }
}

} // namespace
