// The window system on X11 with GLX (see GlxWindowSystem.h): windows and screens, pixel formats
// and drawables, the swap and its interval, functions and extensions, and the driver's early
// start. Contexts are in GlxWindowSystem.Contexts.cpp, the read-back in GlxWindowSystem.ReadBack.cpp.
#include "platform/x11/GlxWindowSystem.h"

#include "platform/x11/DisplayRecord.h"
#include "platform/x11/GlChildWindow.h"
#include "platform/x11/GlxExtensions.h"
#include "platform/x11/NativeWindow.h"
#include "platform/x11/XConnection.h"
#include "platform/x11/XErrorTrap.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cstring>
#include <initializer_list>

namespace openglpanel::x11 {

GlxWindowSystem& GlxWindowSystem::Instance()
{
    static GlxWindowSystem system;
    return system;
}

// ---- Windows and screens --------------------------------------------------------------------

std::unique_ptr<WindowRecord> GlxWindowSystem::RecordWindow(void* toolkitDisplay, unsigned long nativeWindow,
                                                            int width, int height)
{
    return RecordNativeWindow(static_cast<XDisplay*>(toolkitDisplay), nativeWindow, width, height);
}

bool GlxWindowSystem::RecordScreen(DeviceContext& dc)
{
    XDisplay* display = XConnection::Process().Open();
    if (display == nullptr) {
        return false;
    }
    dc.display = display;
    dc.screen = DefaultScreen(display);
    return true;
}

namespace {

// Bits per pixel of the ZPixmap format X uses for the screen's root depth (what a pixel takes in
// memory: 32 for depth 24, 16 for depth 15 or 16).
int ScreenBitsPerPixel(Display* display, int screen)
{
    const int depth = DefaultDepth(display, screen);
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    int bits = depth;
    for (int i = 0; i < count; ++i) {
        if (formats[i].depth == depth) {
            bits = formats[i].bits_per_pixel;
        }
    }
    if (formats != nullptr) {
        XFree(formats);
    }
    return bits;
}

} // namespace

wintypes::ScreenMetrics GlxWindowSystem::Screen(const DeviceContext& dc)
{
    Display* display = dc.display;
    if (display == nullptr) {
        return {};
    }
    return {DisplayWidth(display, dc.screen), DisplayHeight(display, dc.screen),
            DisplayWidthMM(display, dc.screen), DisplayHeightMM(display, dc.screen),
            ScreenBitsPerPixel(display, dc.screen)};
}

// ---- Pixel formats and drawables ------------------------------------------------------------

std::vector<wintypes::PixelFormatOffer> GlxWindowSystem::PixelFormats(const DeviceContext& dc)
{
    return XConnection::PixelFormatsOf(dc.display, dc.screen);
}

wintypes::SystemResult GlxWindowSystem::CreateDrawable(WindowRecord& window,
                                                       const wintypes::PixelFormatOffer& format)
{
    wintypes::SystemResult made = CreateGlChildWindow(window, static_cast<GLXFBConfig>(format.config));
    if (!made.Failed()) {
        window.config = format.config;
    }
    return made;
}

void GlxWindowSystem::ResizeDrawable(WindowRecord& window)
{
    ResizeGlChildWindow(window);
}

void GlxWindowSystem::DestroyDrawable(WindowRecord& window)
{
    DestroyGlChildWindow(window);
}

bool GlxWindowSystem::HasDrawable(const WindowRecord& window) const
{
    return window.glWindow != 0;
}

// ---- Swap -----------------------------------------------------------------------------------

wintypes::SystemResult GlxWindowSystem::Swap(WindowRecord& window)
{
    // The GL window is alive (it goes before the toolkit's window does), so the swap is sent at
    // once but not followed by a round trip to the server; an error already received still fails
    // the call.
    XErrorTrap trap(window.display);
    glXSwapBuffers(window.display, window.glWindow);
    XFlush(window.display);
    return trap.Failure(ERROR_SUCCESS);
}

namespace {

#ifndef GLX_SWAP_INTERVAL_EXT
constexpr int GLX_SWAP_INTERVAL_EXT = 0x20F1;
#endif

using SwapIntervalExt = void (*)(Display*, GLXDrawable, int);
using SwapIntervalMesa = int (*)(unsigned int);
using GetSwapIntervalMesa = int (*)();

template <typename Function> Function GlxFunction(const char* name)
{
    return reinterpret_cast<Function>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

} // namespace

// GLX_EXT_swap_control sets the interval of a drawable, GLX_MESA_swap_control that of the current
// context; whichever the display's record found offered.
wintypes::SystemResult GlxWindowSystem::SetSwapInterval(const WindowRecord& window, int interval)
{
    XErrorTrap trap(window.display);
    switch (SwapControlOf(window.display, window.screen)) {
    case SwapControl::Ext:
        GlxFunction<SwapIntervalExt>("glXSwapIntervalEXT")(window.display, window.glWindow, interval);
        break;
    case SwapControl::Mesa:
        if (GlxFunction<SwapIntervalMesa>("glXSwapIntervalMESA")(static_cast<unsigned>(interval)) != 0) {
            return {ERROR_INVALID_DATA, "glXSwapIntervalMESA refused the interval"};
        }
        break;
    case SwapControl::NotOffered:
        return {ERROR_NOT_SUPPORTED, "the server's GLX has no swap control"};
    }
    trap.SyncAndCheck();
    return trap.Failure(ERROR_SUCCESS);
}

std::optional<int> GlxWindowSystem::SwapInterval(const WindowRecord& window)
{
    switch (SwapControlOf(window.display, window.screen)) {
    case SwapControl::Ext: {
        unsigned int interval = 1;
        XErrorTrap trap(window.display);
        glXQueryDrawable(window.display, window.glWindow, GLX_SWAP_INTERVAL_EXT, &interval);
        return static_cast<int>(interval);
    }
    case SwapControl::Mesa:
        return GlxFunction<GetSwapIntervalMesa>("glXGetSwapIntervalMESA")();
    case SwapControl::NotOffered:
        break;
    }
    return std::nullopt;
}

// ---- Functions and extensions ---------------------------------------------------------------

void* GlxWindowSystem::ProcAddress(const char* name)
{
    return reinterpret_cast<void*>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

namespace {

// A WGL extension and the GLX extensions that can carry it (any one of them).
struct CarriedExtension {
    const char* name;
    std::initializer_list<const char*> carriedBy;
};

const CarriedExtension carriedExtensions[] = {
    {"WGL_ARB_multisample", {"GLX_ARB_multisample"}},
    {"WGL_ARB_framebuffer_sRGB", {"GLX_ARB_framebuffer_sRGB", "GLX_EXT_framebuffer_sRGB"}},
    {"WGL_EXT_framebuffer_sRGB", {"GLX_ARB_framebuffer_sRGB", "GLX_EXT_framebuffer_sRGB"}},
    {"WGL_ARB_create_context", {"GLX_ARB_create_context"}},
    {"WGL_ARB_create_context_profile", {"GLX_ARB_create_context_profile"}},
    {"WGL_EXT_swap_control", {"GLX_EXT_swap_control", "GLX_MESA_swap_control"}},
};

// The display and screen a DC is on; with no DC, the process's connection and its default screen.
std::pair<XDisplay*, int> ScreenOf(const DeviceContext* dc)
{
    if (dc != nullptr) {
        return {dc->display, dc->screen};
    }
    XDisplay* display = XConnection::Process().Handle();
    return {display, display != nullptr ? DefaultScreen(display) : 0};
}

} // namespace

bool GlxWindowSystem::Carries(const DeviceContext* dc, const char* wglExtension)
{
    const auto [display, screen] = ScreenOf(dc);
    for (const CarriedExtension& extension : carriedExtensions) {
        if (std::strcmp(extension.name, wglExtension) != 0) {
            continue;
        }
        for (const char* carrier : extension.carriedBy) {
            if (GlxOffers(display, screen, carrier)) {
                return true;
            }
        }
        return false;
    }
    return false;
}

const char* GlxWindowSystem::KeptForScreen(const DeviceContext* dc, const std::function<std::string()>& make)
{
    const auto [display, screen] = ScreenOf(dc);
    if (display == nullptr) {
        static const std::string withoutDisplay = make(); // what needs no GLX
        return withoutDisplay.c_str();
    }
    return DisplayRecord::Of(display)->WglExtensions(screen, make);
}

// ---- The process ----------------------------------------------------------------------------

void GlxWindowSystem::Prepare()
{
    XConnection& connection = XConnection::Process();
    if (XDisplay* display = connection.Open(); display != nullptr) {
        connection.PreparePixelFormats(DefaultScreen(display));
    }
}

void GlxWindowSystem::FinishPreparing()
{
    XConnection::Process().FinishPreparing();
}

} // namespace openglpanel::x11
