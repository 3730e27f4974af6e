#include "platform/x11/SharedMemoryImage.h"

#include "platform/x11/DisplayRecord.h"
#include "platform/x11/EnvironmentSwitch.h"
#include "platform/x11/Testing.h"
#include "platform/x11/XErrorTrap.h"

#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <memory>
#include <mutex>

namespace openglpanel::x11 {

namespace {

bool SharedMemoryTurnedOff()
{
    return EnvironmentSwitchOn("BATEAU_NO_MITSHM");
}

} // namespace

// A segment attached on both sides and the image that describes its pixels.
class SharedMemoryReads::Segment {
public:
    // Null when the segment cannot be made, or when the server refuses it (`refused` set then).
    static std::unique_ptr<Segment> Attach(Display* display, Visual* visual, int depth, int width, int height,
                                           bool& refused)
    {
        std::unique_ptr<Segment> segment(new Segment(display, visual, depth));
        segment->image_ =
            XShmCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &segment->info_,
                            static_cast<unsigned>(width), static_cast<unsigned>(height));
        if (segment->image_ == nullptr) {
            return nullptr;
        }
        const auto bytes =
            static_cast<std::size_t>(segment->image_->bytes_per_line) * static_cast<std::size_t>(height);
        segment->info_.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (segment->info_.shmid < 0) {
            return nullptr;
        }
        void* address = shmat(segment->info_.shmid, nullptr, 0);
        if (address == reinterpret_cast<void*>(-1)) {
            shmctl(segment->info_.shmid, IPC_RMID, nullptr);
            return nullptr;
        }
        segment->info_.shmaddr = segment->image_->data = static_cast<char*>(address);
        segment->info_.readOnly = False;
        // A server that cannot reach this process's memory answers BadAccess (or BadRequest).
        XErrorTrap trap(display);
        const bool sent = XShmAttach(display, &segment->info_) != 0;
        const bool failed = trap.SyncAndCheck();
        // Both sides have it now (or never will): the system frees it when the last one detaches.
        shmctl(segment->info_.shmid, IPC_RMID, nullptr);
        if (!sent || failed) {
            refused = true;
            return nullptr;
        }
        segment->attached_ = true;
        return segment;
    }

    ~Segment()
    {
        if (attached_) {
            XShmDetach(display_, &info_);
        }
        if (info_.shmaddr != nullptr) {
            shmdt(info_.shmaddr);
        }
        if (image_ != nullptr) {
            // The pixels are the segment's and the description is ours: only the image itself goes.
            image_->data = nullptr;
            image_->obdata = nullptr;
            XDestroyImage(image_);
        }
    }
    Segment(const Segment&) = delete;
    Segment& operator=(const Segment&) = delete;

    bool Fits(Visual* visual, int depth, int width, int height) const
    {
        return visual == visual_ && depth == depth_ && width == image_->width && height == image_->height;
    }
    // Reads into the image; false when the server answered with an error.
    bool Read(Window window, int x, int y)
    {
        XErrorTrap trap(display_);
        return XShmGetImage(display_, window, image_, x, y, AllPlanes) != 0 && !trap.Failed();
    }
    // The display is being closed: the server lets go of the segment as the connection ends. No
    // MIT-SHM request may be sent now: the extension library may have dropped its record of the
    // display already, and would make a new one that outlives it.
    void ConnectionClosing() { attached_ = false; }
    XImage& Image() { return *image_; }
    int Id() const { return info_.shmid; }

private:
    Segment(Display* display, Visual* visual, int depth) : display_(display), visual_(visual), depth_(depth)
    {
        info_.shmid = -1;
    }

    Display* display_;
    Visual* visual_;
    int depth_;
    XShmSegmentInfo info_{};
    XImage* image_ = nullptr;
    bool attached_ = false;
};

SharedMemoryReads::SharedMemoryReads() = default;
SharedMemoryReads::~SharedMemoryReads() = default;

bool SharedMemoryReads::Read(Display* display, Window window, Visual* visual, int depth, int x, int y,
                             int width, int height, const std::function<void(XImage&)>& use)
{
    const std::lock_guard lock(mutex_);
    if (refused_ || offered_ == false) {
        return false;
    }
    if (segment_ == nullptr || !segment_->Fits(visual, depth, width, height)) {
        segment_.reset();
        if (!offered_) {
            offered_ = XShmQueryExtension(display) != False;
            if (!*offered_) {
                return false;
            }
        }
        bool refused = false;
        segment_ = Segment::Attach(display, visual, depth, width, height, refused);
        refused_ = refused;
        if (segment_ == nullptr) {
            return false;
        }
    }
    if (!segment_->Read(window, x, y)) {
        return false;
    }
    use(segment_->Image());
    return true;
}

void SharedMemoryReads::ConnectionClosing()
{
    std::unique_ptr<Segment> segment;
    {
        const std::lock_guard lock(mutex_);
        segment = std::move(segment_);
    }
    if (segment != nullptr) {
        segment->ConnectionClosing();
    }
    // This side's mapping goes here, outside the lock.
}

bool SharedMemoryReads::Unavailable() const
{
    const std::lock_guard lock(mutex_);
    return refused_ || offered_ == false;
}

int SharedMemoryReads::SegmentId() const
{
    const std::lock_guard lock(mutex_);
    return segment_ != nullptr ? segment_->Id() : -1;
}

bool ReadThroughSharedMemory(Display* display, Window window, Visual* visual, int depth, int x, int y,
                             int width, int height, const std::function<void(XImage&)>& use)
{
    if (display == nullptr || width * height < kSmallestSharedRead || SharedMemoryTurnedOff()) {
        return false;
    }
    // Without the hook that drops the record at close, a segment would outlive its display.
    const std::shared_ptr<DisplayRecord> record = DisplayRecord::Of(display);
    if (!record->DroppedAtClose()) {
        return false;
    }
    return record->SharedMemory().Read(display, window, visual, depth, x, y, width, height, use);
}

SharedMemoryState SharedMemoryStateOf(Display* display)
{
    if (!DisplayRecordKept(display)) {
        return SharedMemoryState::NotTried;
    }
    const SharedMemoryReads& reads = DisplayRecord::Of(display)->SharedMemory();
    if (reads.Unavailable()) {
        return SharedMemoryState::Unavailable;
    }
    return reads.SegmentId() >= 0 ? SharedMemoryState::Attached : SharedMemoryState::NotTried;
}

int SharedMemorySegmentOf(Display* display)
{
    return DisplayRecordKept(display) ? DisplayRecord::Of(display)->SharedMemory().SegmentId() : -1;
}

} // namespace openglpanel::x11
