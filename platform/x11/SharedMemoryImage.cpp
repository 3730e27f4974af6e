#include "platform/x11/SharedMemoryImage.h"

#include "platform/x11/DisplayCloseHook.h"
#include "platform/x11/EnvironmentSwitch.h"
#include "platform/x11/XErrorTrap.h"

#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <map>
#include <memory>
#include <mutex>

namespace openglpanel::x11 {

namespace {

bool SharedMemoryTurnedOff()
{
    return EnvironmentSwitchOn("BATEAU_NO_MITSHM");
}

// A segment attached on both sides and the image that describes its pixels.
class Segment {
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

struct DisplayReads {
    std::unique_ptr<Segment> segment;
    bool unavailable = false;
};

std::mutex readsMutex;
std::map<Display*, DisplayReads> readsByDisplay;

// Called by XCloseDisplay before the connection goes.
int ReleaseAtClose(Display* display, XExtCodes*)
{
    std::unique_ptr<Segment> segment;
    {
        const std::lock_guard<std::mutex> lock(readsMutex);
        const auto found = readsByDisplay.find(display);
        if (found == readsByDisplay.end()) {
            return 0;
        }
        segment = std::move(found->second.segment);
        readsByDisplay.erase(found);
    }
    if (segment != nullptr) {
        segment->ConnectionClosing();
    }
    return 0; // this side's mapping goes here, outside the lock
}

// The display's record, made at its first read along with the hook that drops it at close; null
// when no hook could be set (a segment would then outlive its display).
DisplayReads* ReadsOf(Display* display)
{
    const auto found = readsByDisplay.find(display);
    if (found != readsByDisplay.end()) {
        return &found->second;
    }
    if (!CallAtDisplayClose(display, ReleaseAtClose)) {
        return nullptr;
    }
    return &readsByDisplay[display];
}

} // namespace

bool ReadThroughSharedMemory(Display* display, Window window, Visual* visual, int depth, int x, int y,
                             int width, int height, const std::function<void(XImage&)>& use)
{
    if (display == nullptr || width * height < kSmallestSharedRead || SharedMemoryTurnedOff()) {
        return false;
    }
    const std::lock_guard<std::mutex> lock(readsMutex);
    DisplayReads* reads = ReadsOf(display);
    if (reads == nullptr || reads->unavailable) {
        return false;
    }
    if (reads->segment == nullptr || !reads->segment->Fits(visual, depth, width, height)) {
        reads->segment.reset();
        if (XShmQueryExtension(display) == False) {
            reads->unavailable = true;
            return false;
        }
        bool refused = false;
        reads->segment = Segment::Attach(display, visual, depth, width, height, refused);
        reads->unavailable = refused;
        if (reads->segment == nullptr) {
            return false;
        }
    }
    if (!reads->segment->Read(window, x, y)) {
        return false;
    }
    use(reads->segment->Image());
    return true;
}

SharedMemoryState SharedMemoryStateOf(Display* display)
{
    const std::lock_guard<std::mutex> lock(readsMutex);
    const auto found = readsByDisplay.find(display);
    if (found == readsByDisplay.end()) {
        return SharedMemoryState::NotTried;
    }
    if (found->second.unavailable) {
        return SharedMemoryState::Unavailable;
    }
    return found->second.segment != nullptr ? SharedMemoryState::Attached : SharedMemoryState::NotTried;
}

int SharedMemorySegmentOf(Display* display)
{
    const std::lock_guard<std::mutex> lock(readsMutex);
    const auto found = readsByDisplay.find(display);
    return found != readsByDisplay.end() && found->second.segment != nullptr ? found->second.segment->Id()
                                                                             : -1;
}

} // namespace openglpanel::x11
