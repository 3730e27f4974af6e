/*
 * Builds a GL drawing target of its own under a surface of the toolkit's. The constructor binds
 * the compositor and subcompositor through a registry on the caller's queue, then makes a surface
 * into an opaque, desynchronised subsurface of the parent and commits the parent so it takes
 * effect. After that comes the EGL chain: the display for the shared connection, the configuration
 * picked by id, a wl_egl_window, a window surface and a desktop OpenGL context. MakeCurrent, Swap
 * and Release then drive drawing, and the destructor undoes each step in reverse order.
 */
#include "bench/BareEglSubsurface.h"

#include "bench/CompositorQueue.h"

#include <EGL/eglext.h>
#include <wayland-client.h>
#include <wayland-egl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

// Filled by Global during the constructor's single round trip; a member still null afterwards
// means the compositor never announced that interface.
struct Globals {
    wl_compositor* compositor = nullptr;
    wl_subcompositor* subcompositor = nullptr;
};

// Binds only the first wl_compositor announced, at the lower of 4 and the server's version, and
// the first wl_subcompositor at version 1; later announcements of either are ignored.
void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_compositor_interface.name) == 0 && globals->compositor == nullptr) {
        globals->compositor = static_cast<wl_compositor*>(
            wl_registry_bind(registry, name, &wl_compositor_interface, std::min(version, 4u)));
    } else if (std::strcmp(interface, wl_subcompositor_interface.name) == 0 &&
               globals->subcompositor == nullptr) {
        globals->subcompositor =
            static_cast<wl_subcompositor*>(wl_registry_bind(registry, name, &wl_subcompositor_interface, 1));
    }
}

// Nothing to undo, since the registry is destroyed as soon as the constructor's round trip ends.
void GlobalRemoved(void* /*data*/, wl_registry* /*registry*/, uint32_t /*name*/) {}

// Formats the step and the pending EGL error into a 128-byte buffer, where snprintf truncates
// longer text, and throws it.
[[noreturn]] void Fail(const char* step)
{
    char message[128];
    std::snprintf(message, sizeof message, "bare EGL subsurface: %s failed (EGL error 0x%04x)", step,
                  static_cast<unsigned>(eglGetError()));
    throw std::runtime_error(message);
}

} // namespace

BareEglSubsurface::BareEglSubsurface(CompositorQueue& queue, wl_surface* parent, int x, int y, int width,
                                     int height, EGLint configId)
    : width(width), height(height)
{
    static const wl_registry_listener listener = {Global, GlobalRemoved};
    Globals globals;
    // The registry is made on the wrapped proxy, so its events go to this queue and are dispatched
    // by RoundTrip below, not by the toolkit.
    wl_registry* registry = wl_display_get_registry(queue.Wrapped());
    wl_registry_add_listener(registry, &listener, &globals);
    // Global writes into the stack-held globals only during this call, before the registry is
    // destroyed on the next line.
    queue.RoundTrip();
    wl_registry_destroy(registry);
    compositor = globals.compositor;
    subcompositor = globals.subcompositor;
    if (compositor == nullptr || subcompositor == nullptr) {
        throw std::runtime_error(
            "bare EGL subsurface: the compositor offers no wl_compositor or wl_subcompositor");
    }

    surface = wl_compositor_create_surface(compositor);
    subsurface = wl_subcompositor_get_subsurface(subcompositor, surface, parent);
    wl_subsurface_set_position(subsurface, x, y);
    // Desynchronised, so each eglSwapBuffers commit on this surface shows without waiting for a
    // commit of the parent.
    wl_subsurface_set_desync(subsurface);
    // Opaque, as the toolkit marks the panel's surface: the compositor need not draw what is under it.
    wl_region* opaque = wl_compositor_create_region(compositor);
    // The opaque region covers exactly the width × height area from the surface's origin.
    wl_region_add(opaque, 0, 0, width, height);
    wl_surface_set_opaque_region(surface, opaque);
    wl_region_destroy(opaque);
    // The subsurface and its place take effect with its parent's next commit. The toolkit has
    // nothing pending on its window's surface once the window is shown, so this commit brings only
    // them.
    wl_surface_commit(parent);

    // queue.Display() is the toolkit's wl_display, which the subsurface has to share with its
    // parent.
    egl = eglGetPlatformDisplay(EGL_PLATFORM_WAYLAND_KHR, queue.Display(), nullptr);
    // The toolkit's connection has one EGL display, the panel's too: initialised again, never
    // terminated here.
    if (egl == EGL_NO_DISPLAY || eglInitialize(egl, nullptr, nullptr) != EGL_TRUE) {
        Fail("eglInitialize");
    }
    // Asking by EGL_CONFIG_ID narrows the match to that single configuration, so any count other
    // than 1 means the id is not offered.
    const EGLint wanted[] = {EGL_CONFIG_ID, configId, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (eglChooseConfig(egl, wanted, &config, 1, &count) != EGL_TRUE || count != 1) {
        Fail("eglChooseConfig");
    }
    native = wl_egl_window_create(surface, width, height);
    if (native == nullptr) {
        throw std::runtime_error("bare EGL subsurface: wl_egl_window_create failed");
    }
    eglSurface = eglCreateWindowSurface(egl, config, reinterpret_cast<EGLNativeWindowType>(native), nullptr);
    if (eglSurface == EGL_NO_SURFACE) {
        Fail("eglCreateWindowSurface");
    }
    // EGL_OPENGL_API selects desktop OpenGL for the context created next, instead of EGL's default
    // of OpenGL ES.
    if (eglBindAPI(EGL_OPENGL_API) != EGL_TRUE) {
        Fail("eglBindAPI");
    }
    const EGLint attributes[] = {EGL_NONE};
    context = eglCreateContext(egl, config, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT) {
        Fail("eglCreateContext");
    }
}

// Unbinds the context if this thread holds it, then destroys what was created in reverse order,
// skipping each handle still at its empty value; the EGL display is left initialised.
BareEglSubsurface::~BareEglSubsurface()
{
    if (eglGetCurrentContext() == context) {
        Release();
    }
    if (context != EGL_NO_CONTEXT) {
        eglDestroyContext(egl, context);
    }
    if (eglSurface != EGL_NO_SURFACE) {
        eglDestroySurface(egl, eglSurface);
    }
    if (native != nullptr) {
        wl_egl_window_destroy(native);
    }
    if (subsurface != nullptr) {
        wl_subsurface_destroy(subsurface);
    }
    if (surface != nullptr) {
        wl_surface_destroy(surface);
    }
    if (subcompositor != nullptr) {
        wl_subcompositor_destroy(subcompositor);
    }
    if (compositor != nullptr) {
        wl_compositor_destroy(compositor);
    }
}

// eglSwapInterval acts on the surface currently bound, so it must follow eglMakeCurrent;
// intervalSet keeps it to the first call.
void BareEglSubsurface::MakeCurrent()
{
    if (eglMakeCurrent(egl, eglSurface, eglSurface, context) != EGL_TRUE) {
        Fail("eglMakeCurrent");
    }
    // Never wait for the compositor's frame callbacks, as the panel does not.
    if (!intervalSet) {
        eglSwapInterval(egl, 0);
        intervalSet = true;
    }
}

// Unbinds any context and surface from this thread; the result is not checked.
void BareEglSubsurface::Release()
{
    eglMakeCurrent(egl, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

// Posts the back buffer through the wl_egl_window and commits the subsurface; with interval 0 it
// does not wait for a frame callback.
void BareEglSubsurface::Swap()
{
    eglSwapBuffers(egl, eglSurface);
}
