// Fixture for the winapi tests that need windows: top-level X windows playing the toolkit's
// native windows, attached through the bridge, and the contexts made on them, all released at
// tear-down in the order the panel releases them.
#pragma once

#include "platform/winapi/ClassLibraryBridge.h"
#include "platform/winapi/TestSeam.h"
#include "platform/winapi/WinApi.h"
#include "tests/support/XServerFixture.h"

#include <vector>

using namespace openglpanel::winapi;

class AttachedWindowTest : public XServerFixture {
protected:
    void SetUp() override
    {
        XServerFixture::SetUp();
        ASSERT_NE(display, nullptr);
        window = Attach(64, 48);
        ASSERT_NE(window, nullptr);
        dc = GetDC(window);
        ASSERT_NE(dc, nullptr);
    }

    void TearDown() override
    {
        test_seam::ClearFailures();
        wglMakeCurrent(nullptr, nullptr);
        for (HGLRC context : contexts_) {
            wglDeleteContext(context); // FALSE for those a test deleted already
        }
        for (HWND attached : attached_) {
            DetachNativeWindow(attached); // nothing for those a test detached already
        }
        XServerFixture::TearDown();
    }

    // A native window of the root visual handed to the layer.
    HWND Attach(int width, int height)
    {
        const unsigned long native = CreateTopLevelWindow(width, height);
        WindowCallbacks callbacks;
        callbacks.invalidate = [this] { ++invalidations; };
        HWND attached = AttachNativeWindow(display, native, width, height, callbacks);
        natives_.push_back(native);
        attached_.push_back(attached);
        return attached;
    }
    unsigned long NativeOf(HWND attached) const
    {
        for (std::size_t i = 0; i < attached_.size(); ++i) {
            if (attached_[i] == attached) {
                return natives_[i];
            }
        }
        return 0;
    }

    // Chooses and sets the format closest to the request on the DC; returns its index.
    int SetFormat(HDC target, const PIXELFORMATDESCRIPTOR& request)
    {
        const int format = ChoosePixelFormat(target, &request);
        EXPECT_NE(format, 0) << "ChoosePixelFormat: " << GetLastError();
        EXPECT_EQ(SetPixelFormat(target, format, &request), TRUE) << "SetPixelFormat: " << GetLastError();
        return format;
    }

    HGLRC CreateContext(HDC target) { return Keep(wglCreateContext(target)); }
    // A context made another way, deleted at tear-down with the others.
    HGLRC Keep(HGLRC context)
    {
        if (context != nullptr) {
            contexts_.push_back(context);
        }
        return context;
    }

    HWND window = nullptr;
    HDC dc = nullptr;
    int invalidations = 0;

private:
    std::vector<unsigned long> natives_;
    std::vector<HWND> attached_;
    std::vector<HGLRC> contexts_;
};

// A request as the panel fills it: flags, pixel type, colour and depth bits, zeros elsewhere.
inline PIXELFORMATDESCRIPTOR Request(DWORD flags, BYTE colourBits, BYTE depthBits,
                                     BYTE pixelType = PFD_TYPE_RGBA)
{
    PIXELFORMATDESCRIPTOR request{};
    request.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    request.nVersion = 1;
    request.dwFlags = flags;
    request.iPixelType = pixelType;
    request.cColorBits = colourBits;
    request.cDepthBits = depthBits;
    return request;
}

// The panel's defaults: window, OpenGL, double buffer; RGBA, 32 colour bits, 32 depth bits.
inline PIXELFORMATDESCRIPTOR DefaultsRequest()
{
    return Request(PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, 32, 32);
}
