// The window system on Wayland with EGL, for a toolkit that runs as a Wayland client: the GL
// drawable of a window is an EGL window surface over a wl_egl_window on the toolkit's own
// wl_surface of the native window (a subsurface of the form's surface, which the toolkit places
// and keeps desynchronised, so the panel's swaps do not wait for the toolkit's commits); the pixel
// formats are the EGL configurations that draw desktop OpenGL to a window (EglPixelFormats.h); the
// contexts EGL contexts of the OpenGL API, with EGL_KHR_create_context for a version, profile or
// flags; the swap eglSwapBuffers, its interval eglSwapInterval (0 until a program asks, so that a
// hidden window never blocks a swap); the read-back the last frame, read from the window's own
// buffer, preserved across the swap. The EGL display is the toolkit's wl_display's, shared with
// the toolkit: it is never terminated here.
#pragma once

#include "platform/wintypes/WindowSystem.h"

#include <mutex>
#include <optional>
#include <string>

struct wl_display;

namespace openglpanel::wayland {

struct EglDrawable;

class EglWindowSystem final : public wintypes::WindowSystem {
public:
    static EglWindowSystem& Instance();

    // The toolkit's display, once it is connected: from then on the Windows calls run here.
    void UseDisplay(wl_display* display);
    bool InUse() const;
    wl_display* Display() const;

    std::unique_ptr<WindowRecord> RecordWindow(void* toolkitDisplay, unsigned long nativeWindow, int width,
                                               int height) override;
    bool RecordScreen(DeviceContext& dc) override;
    wintypes::ScreenMetrics Screen(const DeviceContext& dc) override;

    std::vector<wintypes::PixelFormatOffer> PixelFormats(const DeviceContext& dc) override;
    wintypes::SystemResult CreateDrawable(WindowRecord& window,
                                          const wintypes::PixelFormatOffer& format) override;
    void ResizeDrawable(WindowRecord& window) override;
    void DestroyDrawable(WindowRecord& window) override;
    bool HasDrawable(const WindowRecord& window) const override;

    wintypes::SystemResult CreateContext(const WindowRecord& window, const wintypes::ContextRequest& request,
                                         wintypes::GlContext* shareWith,
                                         std::unique_ptr<wintypes::GlContext>& made) override;
    wintypes::SystemResult MakeCurrent(const WindowRecord& window, wintypes::GlContext& context) override;
    wintypes::SystemResult MakeCurrentWithoutDrawable(wintypes::GlContext& context) override;
    void ReleaseCurrent(wintypes::GlContext& context) override;
    bool IsCurrent(const WindowRecord& window, const wintypes::GlContext& context) const override;
    bool WhileCurrent(const WindowRecord& window, wintypes::GlContext& context,
                      const std::function<void()>& use) override;
    bool AnyCurrent() const override;

    wintypes::SystemResult Swap(WindowRecord& window) override;
    wintypes::SystemResult SetSwapInterval(const WindowRecord& window, int interval) override;
    std::optional<int> SwapInterval(const WindowRecord& window) override;

    void* ProcAddress(const char* name) override;
    bool Carries(const DeviceContext* dc, const char* wglExtension) override;
    const char* KeptForScreen(const DeviceContext* dc, const std::function<std::string()>& make) override;

    wintypes::SystemResult ReadPixels(const DeviceContext& dc, int x, int y, int width, int height,
                                      std::uint32_t* pixels, int stride) override;

    void Prepare() override {}
    void FinishPreparing() override {}

private:
    // The EGL display of the toolkit's wl_display, initialised on first need; null when EGL
    // cannot be had there.
    void* Egl();
    bool Offers(const char* eglExtension);
    wintypes::SystemResult MakeSurface(const WindowRecord& window, EglDrawable& drawable);
    void DropSurface(EglDrawable& drawable);
    // The toolkit destroys a native window's wl_surface when it hides the window and makes a new
    // one when it shows it again: each step that draws, swaps or reads first moves the drawable to
    // the window's present surface (its presentSurface), or takes its EGL surface away while there
    // is none, keeping the format, swap interval and last context. A context current on the old
    // surface stays current: on the new one, or with no surface in between.
    void FollowToolkit(const WindowRecord& window, EglDrawable& drawable);
    void RemakeSurface(const WindowRecord& window, EglDrawable& drawable, void* surface);

    mutable std::mutex mutex_;
    wl_display* display_ = nullptr;
    void* egl_ = nullptr;
    bool eglAsked_ = false;
    std::string eglExtensions_;
    std::vector<wintypes::PixelFormatOffer> formats_;
    bool formatsMade_ = false;
    std::optional<wintypes::ScreenMetrics> screen_; // the first output's, asked once
    std::optional<std::string> kept_;               // one screen: the string kept for it
};

} // namespace openglpanel::wayland
