// Reads a window's pixels through a segment of shared memory (the MIT-SHM extension): the X server
// writes them straight into memory this process maps, instead of sending them down the
// connection. Making a segment and having the server attach it costs far more than a read (a
// round trip and fresh pages on both sides), so each display keeps its segment for the next read
// of the same size, in its DisplayRecord; it is released when a read of another size or visual
// needs a new one, or when the display is closed (the server lets go of its side as the
// connection ends). A segment is marked for removal as soon as the server has attached it, so the
// system frees it once both sides let go, even if the process dies.
#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace openglpanel::x11 {

// Rectangles of fewer pixels go through XGetImage: it takes them in one round trip as well, and
// a segment for them would replace the one kept for larger reads.
constexpr int kSmallestSharedRead = 64 * 64;

// Reads the rectangle (x, y, width, height) of `window`, whose visual and depth are given, into
// the display's segment and hands the image to `use`, which must be done with it before it
// returns (the next read overwrites it). The rectangle must lie inside the window and on the
// screen, as for XGetImage. False, with nothing read, when shared memory does not serve: the
// rectangle is smaller than kSmallestSharedRead, the server does not offer MIT-SHM or cannot
// attach a segment of this process (a display reached over TCP, or on another machine),
// BATEAU_NO_MITSHM is set to anything but empty or "0", or the read failed (its X error is
// trapped here, not left to the caller's trap). The caller then reads with XGetImage. One thread
// at a time per display, as for Xlib itself.
bool ReadThroughSharedMemory(Display* display, Window window, Visual* visual, int depth, int x, int y,
                             int width, int height, const std::function<void(XImage&)>& use);

// What the reads of one display keep, in the display's record: whether the server offers MIT-SHM
// (asked once), whether it refused a segment, and the segment kept for the next read.
class SharedMemoryReads {
public:
    SharedMemoryReads();
    ~SharedMemoryReads();
    SharedMemoryReads(const SharedMemoryReads&) = delete;
    SharedMemoryReads& operator=(const SharedMemoryReads&) = delete;

    // ReadThroughSharedMemory on this display.
    bool Read(Display* display, Window window, Visual* visual, int depth, int x, int y, int width, int height,
              const std::function<void(XImage&)>& use);
    // The display is being closed (the record's close hook): the segment goes without a request.
    void ConnectionClosing();
    // Whether reads go through XGetImage for good: no MIT-SHM, or a segment refused.
    bool Unavailable() const;
    // The id of the segment kept; -1 when none is.
    int SegmentId() const;

private:
    class Segment;
    mutable std::mutex mutex_; // one read at a time, as for Xlib itself
    std::optional<bool> offered_;
    bool refused_ = false;
    std::unique_ptr<Segment> segment_;
};

} // namespace openglpanel::x11
