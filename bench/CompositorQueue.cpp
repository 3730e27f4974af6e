/*
 * Keeps a benchmark's frame-callback requests on a private event queue of the toolkit's Wayland
 * connection. The constructor makes that queue and a display wrapper bound to it. AskFrameShown
 * asks the compositor for a frame callback through a wrapped surface, which puts the callback on
 * the same queue. WaitFrameShown then reads the shared connection and dispatches only this queue
 * until FrameDone sets shown_. Call AskFrameShown before the surface's commit, then
 * WaitFrameShown.
 */
#include "bench/CompositorQueue.h"

#include <poll.h>
#include <wayland-client.h>

#include <chrono>

CompositorQueue::CompositorQueue(wl_display* display)
    : display_(display), queue_(wl_display_create_queue(display)),
      wrapped_(static_cast<wl_display*>(wl_proxy_create_wrapper(display)))
{
    // Objects created through wrapped_ inherit queue_, so their events never reach the toolkit's
    // default queue.
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapped_), queue_);
}

CompositorQueue::~CompositorQueue()
{
    if (frame_ != nullptr) {
        wl_callback_destroy(frame_);
    }
    wl_proxy_wrapper_destroy(wrapped_);
    wl_event_queue_destroy(queue_);
}

void CompositorQueue::RoundTrip()
{
    wl_display_roundtrip_queue(display_, queue_);
}

void CompositorQueue::FrameDone(void* data, wl_callback* callback, unsigned /*time*/)
{
    auto* self = static_cast<CompositorQueue*>(data);
    wl_callback_destroy(callback);
    // Cleared so that the destructor or the next AskFrameShown does not destroy the callback a
    // second time.
    self->frame_ = nullptr;
    self->shown_ = true;
}

void CompositorQueue::AskFrameShown(wl_surface* surface)
{
    static const wl_callback_listener listener = {&CompositorQueue::FrameDone};
    if (frame_ != nullptr) {
        wl_callback_destroy(frame_);
    }
    // Wrapping the surface leaves the toolkit's own surface on its queue. The callback keeps
    // queue_ after the wrapper is destroyed.
    auto* wrappedSurface = static_cast<wl_surface*>(wl_proxy_create_wrapper(surface));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrappedSurface), queue_);
    frame_ = wl_surface_frame(wrappedSurface);
    wl_proxy_wrapper_destroy(wrappedSurface);
    shown_ = false;
    wl_callback_add_listener(frame_, &listener, this);
    wl_display_flush(display_);
}

// The toolkit reads the same connection on a thread of its own: libwayland's prepare-read
// protocol lets both read, each reader then finding its own queue's events.
bool CompositorQueue::WaitFrameShown(int timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!shown_) {
        // Preparing to read fails while events wait on queue_. Dispatching them can run FrameDone,
        // hence the check below.
        while (wl_display_prepare_read_queue(display_, queue_) != 0) {
            wl_display_dispatch_queue_pending(display_, queue_);
        }
        if (shown_) {
            wl_display_cancel_read(display_);
            break;
        }
        wl_display_flush(display_);
        int wait = -1;
        if (timeoutMs >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
            // For example, a 100 ms timeout with 30 ms left polls for 30 ms. Past the deadline it
            // polls for 0.
            wait = static_cast<int>(left.count() > 0 ? left.count() : 0);
        }
        pollfd readable{wl_display_get_fd(display_), POLLIN, 0};
        if (poll(&readable, 1, wait) > 0) {
            wl_display_read_events(display_);
        } else {
            // Cancelling releases this reader's claim, so the toolkit's thread can still read.
            wl_display_cancel_read(display_);
            if (timeoutMs >= 0 && Clock::now() >= until) {
                break;
            }
        }
        wl_display_dispatch_queue_pending(display_, queue_);
    }
    return shown_;
}
