// Requests of a benchmark to the Wayland compositor, made on the toolkit's connection but on an
// event queue of their own: their replies are never dispatched by the toolkit's event handling, and
// waiting for them dispatches none of the toolkit's.
#pragma once

struct wl_callback;
struct wl_display;
struct wl_event_queue;
struct wl_surface;

class CompositorQueue {
public:
    explicit CompositorQueue(wl_display* display);
    ~CompositorQueue();
    CompositorQueue(const CompositorQueue&) = delete;
    CompositorQueue& operator=(const CompositorQueue&) = delete;

    wl_display* Display() const { return display_; }
    // The toolkit's display, wrapped so that the objects made from it answer on this queue.
    wl_display* Wrapped() const { return wrapped_; }

    // Returns once the compositor has handled every request sent on the connection before it.
    void RoundTrip();

    // Asks for a frame callback with the surface's next commit (so: call it before that commit).
    void AskFrameShown(wl_surface* surface);
    // Waits for that callback: the compositor has drawn its output with the commit in it. False
    // when it has not come after timeoutMs (a negative timeout waits for as long as it takes).
    bool WaitFrameShown(int timeoutMs);

private:
    static void FrameDone(void* data, wl_callback* callback, unsigned time);

    wl_display* display_;
    wl_event_queue* queue_;
    wl_display* wrapped_;
    wl_callback* frame_ = nullptr;
    bool shown_ = false;
};
