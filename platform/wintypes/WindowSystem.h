// What the Windows calls ask of the window system under them: the window's GL drawable, the pixel
// formats, the contexts, the swap and its interval, OpenGL's functions and extensions, the
// screen's capabilities and the read-back of what a window shows. The Windows face
// (platform/winapi) keeps the handles, the WGL rules and the error codes, and does every one of
// these steps through this interface only; a window system implements it once
// (platform/x11/GlxWindowSystem.h: X11 and GLX). The records of WinTypes.h carry what an
// implementation keeps of a window and a DC (display, screen, native window, drawable,
// configuration): only the implementation reads those fields.
#pragma once

#include "platform/wintypes/Records.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace openglpanel::wintypes {

// A step of the window system that failed: the Windows code the call reports for it and the
// cause in words (the server's error, the request that failed), or ERROR_SUCCESS.
struct SystemResult {
    DWORD code = ERROR_SUCCESS;
    std::string cause;

    bool Failed() const { return code != ERROR_SUCCESS; }
};

// A pixel format as the window system offers it: described as Windows describes one, with its
// multisampling and sRGB capability, and the window system's own configuration behind it.
struct PixelFormatOffer {
    void* config = nullptr; // the window system's configuration (a GLXFBConfig)
    unsigned long visualId = 0;
    PIXELFORMATDESCRIPTOR descriptor{};
    int samples = 0;          // samples per pixel of a multisampled format, 0 for a single-sampled one
    bool srgbCapable = false; // GL_FRAMEBUFFER_SRGB can be turned on for it
};

// The descriptors alone, in the same order, for the choice policy.
inline std::vector<PIXELFORMATDESCRIPTOR> DescriptorsOf(const std::vector<PixelFormatOffer>& formats)
{
    std::vector<PIXELFORMATDESCRIPTOR> descriptors;
    descriptors.reserve(formats.size());
    for (const PixelFormatOffer& format : formats) {
        descriptors.push_back(format.descriptor);
    }
    return descriptors;
}

// How many formats lead the list single-sampled (the ones a PIXELFORMATDESCRIPTOR can ask for).
inline std::size_t SingleSampledCount(const std::vector<PixelFormatOffer>& formats)
{
    std::size_t count = 0;
    while (count < formats.size() && formats[count].samples == 0) {
        ++count;
    }
    return count;
}

// A screen's size in pixels and millimetres, and what a pixel takes in memory.
struct ScreenMetrics {
    int width = 0;
    int height = 0;
    int widthMM = 0;
    int heightMM = 0;
    int bitsPerPixel = 0;
};

// What a context is asked to be. The plain kind is what wglCreateContext gives: a compatibility
// context of the highest version the driver offers.
struct ContextRequest {
    bool withAttributes = false; // wglCreateContextAttribsARB: the fields below are asked for
    int majorVersion = 1;
    int minorVersion = 0;
    int profileMask = 0x2; // compatibility
    int flags = 0;         // debug, forward-compatible
};

// An OpenGL context the window system made; it is destroyed with this object (made not current
// first by its owner).
class GlContext {
public:
    virtual ~GlContext() = default;
    GlContext() = default;
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;
};

class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // ---- Windows and DCs ------------------------------------------------------------------
    // A record for the toolkit's native window (its display and window id as the toolkit gives
    // them); null when it cannot be used. No GL drawable yet.
    virtual std::unique_ptr<WindowRecord> RecordWindow(void* toolkitDisplay, unsigned long nativeWindow,
                                                       int width, int height) = 0;
    // Fills in a screen DC's display and screen (the default screen); false when no display can
    // be reached.
    virtual bool RecordScreen(DeviceContext& dc) = 0;
    // The screen a window or screen DC is on, as GetDeviceCaps describes it; all 0 without one.
    virtual ScreenMetrics Screen(const DeviceContext& dc) = 0;

    // ---- Pixel formats and drawables ------------------------------------------------------
    // The formats of the DC's screen, numbered from 1 in this order: the single-sampled ones
    // first. Empty without a display.
    virtual std::vector<PixelFormatOffer> PixelFormats(const DeviceContext& dc) = 0;
    // The window's GL drawable of the format (SetPixelFormat), resized with the window, gone
    // before the window is.
    virtual SystemResult CreateDrawable(WindowRecord& window, const PixelFormatOffer& format) = 0;
    virtual void ResizeDrawable(WindowRecord& window) = 0;
    virtual void DestroyDrawable(WindowRecord& window) = 0;
    // Whether the window has its GL drawable.
    virtual bool HasDrawable(const WindowRecord& window) const = 0;

    // ---- Contexts -------------------------------------------------------------------------
    // A context for the window's pixel format, in the share group of `shareWith` when given.
    // A refused one fails with ERROR_INVALID_PIXEL_FORMAT or the server's error; with attributes,
    // with the WGL_ARB_create_context codes (ERROR_INVALID_VERSION_ARB, ...).
    virtual SystemResult CreateContext(const WindowRecord& window, const ContextRequest& request,
                                       GlContext* shareWith, std::unique_ptr<GlContext>& made) = 0;
    // Makes it current on the window's drawable on this thread.
    virtual SystemResult MakeCurrent(const WindowRecord& window, GlContext& context) = 0;
    // Makes it current with no drawable on this thread: no default framebuffer, as OpenGL 3.0
    // allows (GLX_ARB_create_context's None drawables, EGL_KHR_surfaceless_context). The Windows
    // face asks it only of a context of 3.0 or later.
    virtual SystemResult MakeCurrentWithoutDrawable(GlContext& context) = 0;
    // Makes no context current on this thread (`context` is the one current).
    virtual void ReleaseCurrent(GlContext& context) = 0;
    // Whether it is current on the window's drawable for the window system (other code on the
    // thread may have made another current since WGL did).
    virtual bool IsCurrent(const WindowRecord& window, const GlContext& context) const = 0;
    // Runs `use` with the context current on the window, then makes current again whatever was
    // current before; false when it could not be made current.
    virtual bool WhileCurrent(const WindowRecord& window, GlContext& context,
                              const std::function<void()>& use) = 0;
    // Whether any context of the window system is current on this thread.
    virtual bool AnyCurrent() const = 0;

    // ---- Swap -----------------------------------------------------------------------------
    // Shows the back buffer of the window's drawable; needs no context current.
    virtual SystemResult Swap(WindowRecord& window) = 0;
    // The swap interval of the window's drawable, with `context` current on it: ERROR_NOT_SUPPORTED
    // where the window system has no swap control, ERROR_INVALID_DATA for an interval it refuses.
    virtual SystemResult SetSwapInterval(const WindowRecord& window, int interval) = 0;
    // The interval in force; none where the window system has no swap control.
    virtual std::optional<int> SwapInterval(const WindowRecord& window) = 0;

    // ---- Functions and extensions ---------------------------------------------------------
    // The address of an OpenGL function, or null.
    virtual void* ProcAddress(const char* name) = 0;
    // Whether the window system can carry the WGL extension (by its whole name) on the DC's
    // screen; a null DC: the process's default screen.
    virtual bool Carries(const DeviceContext* dc, const char* wglExtension) = 0;
    // A string kept for the DC's screen (null DC: the default screen) as long as its display
    // lives: made by `make` on its first need, the same text afterwards.
    virtual const char* KeptForScreen(const DeviceContext* dc, const std::function<std::string()>& make) = 0;

    // ---- Read-back ------------------------------------------------------------------------
    // Copies the rectangle of what the DC's window shows (window coordinates) into `pixels`, top-down
    // rows of `stride` words, each 0xFFRRGGBB; only the part inside the window and on the screen
    // is written.
    virtual SystemResult ReadPixels(const DeviceContext& dc, int x, int y, int width, int height,
                                    std::uint32_t* pixels, int stride) = 0;

    // ---- The process ----------------------------------------------------------------------
    // The program is starting: the GL driver starts loading on a thread of the window system's
    // own; and the wait for it before the program ends, within its limit.
    virtual void Prepare() = 0;
    virtual void FinishPreparing() = 0;
};

} // namespace openglpanel::wintypes
