// The compositor's first output (see WaylandOutputs.h).
#include "platform/wayland/WaylandOutputs.h"

#include <wayland-client.h>

#include <algorithm>
#include <cstring>

namespace openglpanel::wayland {

namespace {

// The registry of the display on a queue of its own, for as long as it lives.
class PrivateRegistry {
public:
    explicit PrivateRegistry(wl_display* display, const wl_registry_listener& listener, void* data)
        : display_(display), queue_(wl_display_create_queue(display)),
          wrapped_(static_cast<wl_display*>(wl_proxy_create_wrapper(display)))
    {
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapped_), queue_);
        registry_ = wl_display_get_registry(wrapped_);
        wl_registry_add_listener(registry_, &listener, data);
        Roundtrip();
    }
    ~PrivateRegistry()
    {
        wl_registry_destroy(registry_);
        wl_proxy_wrapper_destroy(wrapped_);
        wl_event_queue_destroy(queue_);
    }
    PrivateRegistry(const PrivateRegistry&) = delete;
    PrivateRegistry& operator=(const PrivateRegistry&) = delete;

    void Roundtrip() { wl_display_roundtrip_queue(display_, queue_); }

private:
    wl_display* display_;
    wl_event_queue* queue_;
    wl_display* wrapped_;
    wl_registry* registry_ = nullptr;
};

void NoGlobalRemoved(void* /*data*/, wl_registry* /*registry*/, uint32_t /*name*/) {}

struct Output {
    wl_output* output = nullptr;
    uint32_t version = 0;
    wintypes::ScreenMetrics metrics;
};

void OutputGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    auto* found = static_cast<Output*>(data);
    if (found->output == nullptr && std::strcmp(interface, wl_output_interface.name) == 0) {
        found->version = std::min(version, static_cast<uint32_t>(WL_OUTPUT_RELEASE_SINCE_VERSION));
        found->output =
            static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, found->version));
    }
}

const wl_registry_listener outputRegistryListener = {OutputGlobal, NoGlobalRemoved};

void Geometry(void* data, wl_output* /*output*/, int32_t /*x*/, int32_t /*y*/, int32_t widthMM,
              int32_t heightMM, int32_t /*subpixel*/, const char* /*make*/, const char* /*model*/,
              int32_t /*transform*/)
{
    auto* found = static_cast<Output*>(data);
    found->metrics.widthMM = widthMM;
    found->metrics.heightMM = heightMM;
}

void Mode(void* data, wl_output* /*output*/, uint32_t flags, int32_t width, int32_t height,
          int32_t /*refresh*/)
{
    auto* found = static_cast<Output*>(data);
    if ((flags & WL_OUTPUT_MODE_CURRENT) != 0) {
        found->metrics.width = width;
        found->metrics.height = height;
    }
}

void Done(void* /*data*/, wl_output* /*output*/) {}
void Scale(void* /*data*/, wl_output* /*output*/, int32_t /*factor*/) {}

// Bound at version 3 at most: the geometry, the modes, done and the scale are sent.
const wl_output_listener outputListener = {Geometry, Mode, Done, Scale, nullptr, nullptr};

} // namespace

wintypes::ScreenMetrics FirstOutputMetrics(wl_display* display)
{
    auto* kept = new Output;
    Output& found = *kept;
    PrivateRegistry registry(display, outputRegistryListener, &found);
    if (found.output != nullptr) {
        wl_output_add_listener(found.output, &outputListener, &found);
        registry.Roundtrip();
        // The compositor names the outputs a surface enters among the client's own objects, the
        // toolkit's surfaces too: an output let go on this side only would stay named there, its
        // number given to the next object made, which the toolkit would take for an output. One
        // that cannot be released (version 1) is kept for the program's life instead.
        if (found.version < WL_OUTPUT_RELEASE_SINCE_VERSION) {
            wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(found.output), nullptr);
            found.metrics.bitsPerPixel = 32;
            return found.metrics; // `kept` stays with its output
        }
        wl_output_release(found.output);
    }
    // A 32-bit pixel, as every buffer format the EGL drawables use.
    wintypes::ScreenMetrics metrics = found.metrics;
    metrics.bitsPerPixel = 32;
    delete kept;
    return metrics;
}

} // namespace openglpanel::wayland
