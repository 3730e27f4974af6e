// The window system on Wayland with EGL (see EglWindowSystem.h): the display, windows and screen,
// pixel formats and drawables, the swap and its interval, functions and extensions, and the
// read-back. Contexts are in EglWindowSystem.Contexts.cpp.
#include "platform/wayland/EglWindowSystem.h"

#include "platform/wayland/EglDrawable.h"
#include "platform/wayland/EglErrors.h"
#include "platform/wayland/EglPixelFormats.h"
#include "platform/wayland/OpaqueAlpha.h"
#include "platform/wayland/WaylandOutputs.h"
#include "platform/wintypes/NameLists.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <wayland-client-protocol.h>
#include <wayland-egl.h>

#include <algorithm>
#include <cstring>

namespace openglpanel::wayland {

namespace {

// wl_egl_window refuses a size of 0; a 1-pixel buffer stands in until the toolkit lays the window
// out.
int Extent(int size)
{
    return std::max(size, 1);
}

} // namespace

EglWindowSystem& EglWindowSystem::Instance()
{
    static EglWindowSystem system;
    return system;
}

void EglWindowSystem::UseDisplay(wl_display* display)
{
    const std::lock_guard lock(mutex_);
    display_ = display;
}

bool EglWindowSystem::InUse() const
{
    const std::lock_guard lock(mutex_);
    return display_ != nullptr;
}

wl_display* EglWindowSystem::Display() const
{
    const std::lock_guard lock(mutex_);
    return display_;
}

void* EglWindowSystem::Egl()
{
    const std::lock_guard lock(mutex_);
    if (!eglAsked_ && display_ != nullptr) {
        eglAsked_ = true;
        EGLDisplay egl = eglGetPlatformDisplay(EGL_PLATFORM_WAYLAND_KHR, display_, nullptr);
        if (egl != EGL_NO_DISPLAY && eglInitialize(egl, nullptr, nullptr) == EGL_TRUE) {
            egl_ = egl;
            const char* extensions = eglQueryString(egl, EGL_EXTENSIONS);
            eglExtensions_ = extensions != nullptr ? extensions : "";
        }
    }
    return egl_;
}

bool EglWindowSystem::Offers(const char* eglExtension)
{
    return Egl() != nullptr && wintypes::ListsName(eglExtensions_.c_str(), eglExtension);
}

// ---- Windows and screens --------------------------------------------------------------------

std::unique_ptr<WindowRecord> EglWindowSystem::RecordWindow(void* toolkitDisplay, unsigned long nativeWindow,
                                                            int width, int height)
{
    if (toolkitDisplay == nullptr || nativeWindow == 0 || toolkitDisplay != display_) {
        return nullptr;
    }
    auto record = std::make_unique<WindowRecord>();
    record->surface = reinterpret_cast<void*>(nativeWindow);
    record->width = width;
    record->height = height;
    return record;
}

bool EglWindowSystem::RecordScreen(DeviceContext& dc)
{
    dc.display = nullptr;
    dc.screen = 0;
    return InUse();
}

wintypes::ScreenMetrics EglWindowSystem::Screen(const DeviceContext& /*dc*/)
{
    // Asked of the compositor once: each asking is two round trips.
    const std::lock_guard lock(mutex_);
    if (!screen_.has_value() && display_ != nullptr) {
        screen_ = FirstOutputMetrics(display_);
    }
    return screen_.value_or(wintypes::ScreenMetrics{});
}

// ---- Pixel formats and drawables ------------------------------------------------------------

std::vector<wintypes::PixelFormatOffer> EglWindowSystem::PixelFormats(const DeviceContext& /*dc*/)
{
    void* egl = Egl();
    const bool srgb = Offers("EGL_KHR_gl_colorspace");
    const std::lock_guard lock(mutex_);
    if (!formatsMade_ && egl != nullptr) {
        formats_ = QueryEglPixelFormats(egl, srgb);
        formatsMade_ = true;
    }
    return formats_;
}

// The drawable's EGL window surface on its toolkit surface.
wintypes::SystemResult EglWindowSystem::MakeSurface(const WindowRecord& window, EglDrawable& drawable)
{
    EGLDisplay egl = Egl();
    auto* native = wl_egl_window_create(static_cast<wl_surface*>(drawable.toolkitSurface),
                                        Extent(window.width), Extent(window.height));
    if (native == nullptr) {
        return {ERROR_NOT_ENOUGH_MEMORY, "wl_egl_window_create gave no window"};
    }
    std::vector<EGLAttrib> attributes;
    if (drawable.srgb) {
        attributes = {EGL_GL_COLORSPACE, EGL_GL_COLORSPACE_SRGB};
    }
    attributes.push_back(EGL_NONE);
    EGLSurface surface = eglCreatePlatformWindowSurface(egl, window.config, native, attributes.data());
    if (surface == EGL_NO_SURFACE) {
        const EGLint error = eglGetError();
        wl_egl_window_destroy(native);
        return EglFailure("eglCreatePlatformWindowSurface", error, ERROR_INVALID_PIXEL_FORMAT);
    }
    // The last frame stays in the buffer after the swap, where the read-back finds it.
    EGLint surfaceTypes = 0;
    eglGetConfigAttrib(egl, window.config, EGL_SURFACE_TYPE, &surfaceTypes);
    if ((surfaceTypes & EGL_SWAP_BEHAVIOR_PRESERVED_BIT) != 0) {
        eglSurfaceAttrib(egl, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED);
    }
    drawable.native = native;
    drawable.surface = surface;
    drawable.intervalSet = false; // given to the surface at its first make-current
    return {};
}

// The drawable's surface goes, the drawable stays; a context current on the surface stays current
// with none.
void EglWindowSystem::DropSurface(EglDrawable& drawable)
{
    if (drawable.surface == EGL_NO_SURFACE) {
        return;
    }
    EGLDisplay egl = Egl();
    if (eglGetCurrentSurface(EGL_DRAW) == drawable.surface &&
        eglMakeCurrent(egl, EGL_NO_SURFACE, EGL_NO_SURFACE, eglGetCurrentContext()) != EGL_TRUE) {
        eglMakeCurrent(egl, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    eglDestroySurface(egl, drawable.surface);
    wl_egl_window_destroy(drawable.native);
    drawable.surface = EGL_NO_SURFACE;
    drawable.native = nullptr;
}

wintypes::SystemResult EglWindowSystem::CreateDrawable(WindowRecord& window,
                                                       const wintypes::PixelFormatOffer& format)
{
    if (Egl() == nullptr) {
        return {ERROR_INVALID_WINDOW_HANDLE, "no EGL display"};
    }
    auto drawable = std::make_unique<EglDrawable>();
    // A hidden window has no surface: the drawable gets its EGL surface once the window is shown.
    drawable->toolkitSurface = window.presentSurface ? window.presentSurface() : window.surface;
    drawable->srgb = format.srgbCapable;
    window.config = format.config;
    if (drawable->toolkitSurface != nullptr) {
        if (wintypes::SystemResult made = MakeSurface(window, *drawable); made.Failed()) {
            window.config = nullptr;
            return made;
        }
    }
    RememberDrawable(drawable.get());
    window.drawable = drawable.release();
    return {};
}

void EglWindowSystem::ResizeDrawable(WindowRecord& window)
{
    EglDrawable* drawable = DrawableOf(window);
    if (drawable == nullptr || drawable->native == nullptr) {
        return;
    }
    int width = 0;
    int height = 0;
    wl_egl_window_get_attached_size(drawable->native, &width, &height);
    if (width == Extent(window.width) && height == Extent(window.height)) {
        return;
    }
    // Mesa's software renderer takes a window's new size only at its next swap, so the first frame
    // of the new size would be drawn at the old one (and read back so); a surface made anew has the
    // new size at once.
    RemakeSurface(window, *drawable, drawable->toolkitSurface);
}

void EglWindowSystem::DestroyDrawable(WindowRecord& window)
{
    EglDrawable* drawable = DrawableOf(window);
    if (drawable == nullptr) {
        return;
    }
    const EGLContext current = eglGetCurrentContext();
    DropSurface(*drawable);
    if (current != EGL_NO_CONTEXT && current == drawable->lastContext &&
        eglGetCurrentSurface(EGL_DRAW) == EGL_NO_SURFACE) {
        eglMakeCurrent(Egl(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    ForgetDrawable(drawable);
    delete drawable;
    window.drawable = nullptr;
}

bool EglWindowSystem::HasDrawable(const WindowRecord& window) const
{
    return window.drawable != nullptr;
}

void EglWindowSystem::FollowToolkit(const WindowRecord& window, EglDrawable& drawable)
{
    if (!window.presentSurface) {
        return;
    }
    if (void* surface = window.presentSurface(); surface != drawable.toolkitSurface) {
        RemakeSurface(window, drawable, surface);
    }
}

void EglWindowSystem::RemakeSurface(const WindowRecord& window, EglDrawable& drawable, void* surface)
{
    // Current on the old surface, or with none while the window was hidden.
    const EGLContext current = eglGetCurrentContext();
    const bool wasCurrent =
        current != EGL_NO_CONTEXT &&
        (drawable.surface != EGL_NO_SURFACE
             ? eglGetCurrentSurface(EGL_DRAW) == drawable.surface
             : current == drawable.lastContext && eglGetCurrentSurface(EGL_DRAW) == EGL_NO_SURFACE);
    DropSurface(drawable);
    drawable.toolkitSurface = surface;
    if (surface != nullptr && MakeSurface(window, drawable).Failed()) {
        drawable.toolkitSurface = nullptr; // nothing drawn until the window is shown again
        return;
    }
    if (wasCurrent && drawable.surface != EGL_NO_SURFACE) {
        eglMakeCurrent(Egl(), drawable.surface, drawable.surface, current);
    }
}

// ---- Swap -----------------------------------------------------------------------------------

wintypes::SystemResult EglWindowSystem::Swap(WindowRecord& window)
{
    EglDrawable& drawable = *DrawableOf(window);
    FollowToolkit(window, drawable);
    if (drawable.surface == EGL_NO_SURFACE) {
        return {}; // a hidden window: nothing to show
    }
    const CurrentForTheStep current(Egl(), drawable);
    if (current.Failed()) {
        return current.Result();
    }
    // A surface made when the window was shown again may not have been made current through
    // MakeCurrent (a context current across the showing moves to it as it is).
    GiveSwapInterval(Egl(), drawable);
    MakeBackBufferOpaque();
    // The toolkit gives the surface the scale of the output it is on; the frame is drawn at the
    // window's own. The swap's commit takes it.
    auto* surface = static_cast<wl_surface*>(drawable.toolkitSurface);
    if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(surface)) >=
        WL_SURFACE_SET_BUFFER_SCALE_SINCE_VERSION) {
        wl_surface_set_buffer_scale(surface, window.pixelsPerUnit);
    }
    if (eglSwapBuffers(Egl(), drawable.surface) != EGL_TRUE) {
        return EglFailure("eglSwapBuffers", eglGetError(), ERROR_INVALID_WINDOW_HANDLE);
    }
    return {};
}

wintypes::SystemResult EglWindowSystem::SetSwapInterval(const WindowRecord& window, int interval)
{
    EglDrawable& drawable = *DrawableOf(window);
    FollowToolkit(window, drawable);
    if (drawable.surface == EGL_NO_SURFACE) {
        drawable.interval = interval; // given to the surface the window gets when shown
        return {};
    }
    const CurrentForTheStep current(Egl(), drawable);
    if (current.Failed()) {
        return current.Result();
    }
    if (eglSwapInterval(Egl(), interval) != EGL_TRUE) {
        return EglFailure("eglSwapInterval", eglGetError(), ERROR_INVALID_DATA);
    }
    drawable.interval = interval;
    drawable.intervalSet = true;
    return {};
}

std::optional<int> EglWindowSystem::SwapInterval(const WindowRecord& window)
{
    return DrawableOf(window)->interval;
}

// ---- Functions and extensions ---------------------------------------------------------------

void* EglWindowSystem::ProcAddress(const char* name)
{
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

bool EglWindowSystem::Carries(const DeviceContext* dc, const char* wglExtension)
{
    const auto is = [wglExtension](const char* name) { return std::strcmp(wglExtension, name) == 0; };
    if (is("WGL_ARB_multisample")) {
        const DeviceContext screen{};
        const std::vector<wintypes::PixelFormatOffer> formats = PixelFormats(dc != nullptr ? *dc : screen);
        return std::any_of(formats.begin(), formats.end(),
                           [](const auto& format) { return format.samples > 0; });
    }
    if (is("WGL_ARB_framebuffer_sRGB") || is("WGL_EXT_framebuffer_sRGB")) {
        return Offers("EGL_KHR_gl_colorspace");
    }
    if (is("WGL_ARB_create_context") || is("WGL_ARB_create_context_profile")) {
        return Offers("EGL_KHR_create_context");
    }
    // The swap interval is EGL's own.
    return is("WGL_EXT_swap_control");
}

const char* EglWindowSystem::KeptForScreen(const DeviceContext* /*dc*/,
                                           const std::function<std::string()>& make)
{
    {
        const std::lock_guard lock(mutex_);
        if (kept_.has_value()) {
            return kept_->c_str();
        }
    }
    std::string made = make();
    const std::lock_guard lock(mutex_);
    if (!kept_.has_value()) {
        kept_ = std::move(made);
    }
    return kept_->c_str();
}

// ---- Read-back ------------------------------------------------------------------------------

// There is no window to copy on Wayland: the last frame is read from the window's own buffer,
// which keeps it across the swap, with a context current on it.
wintypes::SystemResult EglWindowSystem::ReadPixels(const DeviceContext& dc, int x, int y, int width,
                                                   int height, std::uint32_t* pixels, int stride)
{
    EglDrawable* drawable = DrawableOf(*dc.window);
    if (drawable == nullptr) {
        return {ERROR_NOT_SUPPORTED, "on Wayland only a window OpenGL draws can be read back"};
    }
    FollowToolkit(*dc.window, *drawable);
    if (drawable->surface == EGL_NO_SURFACE) {
        return {}; // a hidden window shows nothing
    }
    const CurrentForTheStep current(Egl(), *drawable);
    if (current.Failed()) {
        return current.Result();
    }
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + width, dc.window->width);
    const int bottom = std::min(y + height, dc.window->height);
    if (right <= left || bottom <= top) {
        return {};
    }
    GLint packAlignment = 4;
    GLint readBuffer = GL_BACK;
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadBuffer(GL_BACK);
    const int columns = right - left;
    const int rows = bottom - top;
    std::vector<std::uint32_t> block(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    // GL counts rows from the bottom.
    glReadPixels(left, dc.window->height - bottom, columns, rows, GL_BGRA, GL_UNSIGNED_BYTE, block.data());
    for (int row = 0; row < rows; ++row) {
        const std::uint32_t* in = block.data() + static_cast<std::size_t>(rows - 1 - row) * columns;
        std::uint32_t* out = pixels + static_cast<long>(top + row - y) * stride + (left - x);
        for (int column = 0; column < columns; ++column) {
            out[column] = in[column] | 0xFF000000u;
        }
    }
    glReadBuffer(static_cast<GLenum>(readBuffer));
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    return {};
}

} // namespace openglpanel::wayland
