// The window system on X11 with GLX: the GL drawable is an X child window of the toolkit's native
// window (GlChildWindow.h), made on the layer's own connection (XConnection.h); the pixel formats
// are the display's FBConfig table (PixelFormatTables.h), the contexts GLX contexts, the swap
// control GLX_EXT_swap_control or GLX_MESA_swap_control, and the read-back XGetImage or MIT-SHM
// (SharedMemoryImage.h). X and GLX errors become the Windows codes of XErrorTrap.h, with the
// error in words as their cause.
#pragma once

#include "platform/wintypes/WindowSystem.h"

namespace openglpanel::x11 {

class GlxWindowSystem final : public wintypes::WindowSystem {
public:
    static GlxWindowSystem& Instance();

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

    void Prepare() override;
    void FinishPreparing() override;
};

} // namespace openglpanel::x11
