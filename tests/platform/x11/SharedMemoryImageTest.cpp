// Reading a window through a shared-memory segment: the pixels XGetImage gives, one segment kept
// for the display and let go of when the size changes or the display is closed, marked for
// removal from the start; no read where the server offers no MIT-SHM or cannot attach this
// process's segment. BATEAU_TEST_MITSHM names the server the test runs on: "absent" (started
// without the extension), "refused" (reached over TCP, as a remote client); unset, a local
// server that offers it.
#include "platform/x11/SharedMemoryImage.h"
#include "platform/x11/Testing.h"
#include "platform/x11/XErrorTrap.h"
#include "tests/support/KnownPicture.h"
#include "tests/support/XServerFixture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/shm.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace openglpanel::x11;

namespace {

constexpr int kWidth = 161; // odd, and large enough to be read through shared memory
constexpr int kHeight = 97;

std::string ServerKind()
{
    const char* kind = std::getenv("BATEAU_TEST_MITSHM");
    return kind != nullptr && kind[0] != '\0' ? kind : "used";
}

// The system's shared-memory segments: id and mode (SHM_DEST set once marked for removal).
std::map<int, unsigned> SystemSegments()
{
    std::map<int, unsigned> segments;
    std::ifstream table("/proc/sysvipc/shm");
    std::string line;
    std::getline(table, line); // the column names
    while (std::getline(table, line)) {
        long key = 0;
        int id = 0;
        unsigned mode = 0;
        std::istringstream(line) >> key >> id >> std::oct >> mode;
        segments[id] = mode;
    }
    return segments;
}

struct Rectangle {
    int x, y, width, height;
};

class SharedMemoryRead : public XServerFixture {
protected:
    void SetUp() override
    {
        XServerFixture::SetUp();
        InstallXErrorHandler(); // a refused segment's error must not end the test
        window = CreateTopLevelWindow(kWidth, kHeight);
        XWindowAttributes attributes{};
        XGetWindowAttributes(display, window, &attributes);
        visual = attributes.visual;
        depth = attributes.depth;
        if (!DrawKnownPicture(display, window)) {
            GTEST_SKIP() << "the picture needs a TrueColor screen of depth 24 or 16";
        }
    }

    // The pixel values of the rectangle through the segment; empty when it was not read.
    std::vector<unsigned long> ReadShared(Rectangle r)
    {
        std::vector<unsigned long> pixels;
        ReadThroughSharedMemory(display, window, visual, depth, r.x, r.y, r.width, r.height,
                                [&](XImage& image) {
                                    EXPECT_EQ(image.width, r.width);
                                    EXPECT_EQ(image.height, r.height);
                                    for (int y = 0; y < image.height; ++y) {
                                        for (int x = 0; x < image.width; ++x) {
                                            pixels.push_back(XGetPixel(&image, x, y));
                                        }
                                    }
                                });
        return pixels;
    }

    std::vector<unsigned long> ReadPlain(Rectangle r)
    {
        std::vector<unsigned long> pixels;
        XImage* image = XGetImage(display, window, r.x, r.y, static_cast<unsigned>(r.width),
                                  static_cast<unsigned>(r.height), AllPlanes, ZPixmap);
        for (int y = 0; image != nullptr && y < r.height; ++y) {
            for (int x = 0; x < r.width; ++x) {
                pixels.push_back(XGetPixel(image, x, y));
            }
        }
        if (image != nullptr) {
            XDestroyImage(image);
        }
        return pixels;
    }

    std::vector<unsigned long> Picture(Rectangle r) const
    {
        std::vector<unsigned long> pixels;
        for (int y = r.y; y < r.y + r.height; ++y) {
            for (int x = r.x; x < r.x + r.width; ++x) {
                pixels.push_back(KnownPicturePixel(x, y, depth));
            }
        }
        return pixels;
    }

    unsigned long window = 0;
    Visual* visual = nullptr;
    int depth = 0;
};

// The whole window, then a part of it away from its corner and of another odd width, and the
// whole again: each read gives the pixels the server gives XGetImage, at their places.
TEST_F(SharedMemoryRead, ReadsWhatXGetImageReadsWhereTheServerCanShareMemory)
{
    const int unexpectedBefore = UnexpectedXErrorCount();
    for (const Rectangle r :
         {Rectangle{0, 0, kWidth, kHeight}, Rectangle{3, 5, 101, 61}, Rectangle{0, 0, kWidth, kHeight}}) {
        SCOPED_TRACE(testing::Message() << r.width << " x " << r.height << " at " << r.x << ", " << r.y);
        const std::vector<unsigned long> plain = ReadPlain(r);
        ASSERT_EQ(plain, Picture(r)) << "the picture as XGetImage reads it";
        const std::vector<unsigned long> shared = ReadShared(r);
        if (ServerKind() == "used") {
            EXPECT_EQ(shared, plain);
            EXPECT_EQ(SharedMemoryStateOf(display), SharedMemoryState::Attached);
        } else {
            EXPECT_TRUE(shared.empty()) << "nothing read on a server that is " << ServerKind();
            EXPECT_EQ(SharedMemoryStateOf(display), SharedMemoryState::Unavailable);
        }
    }
    EXPECT_EQ(UnexpectedXErrorCount(), unexpectedBefore) << "a refused segment's error is trapped";
}

// BATEAU_NO_MITSHM turns the shared reads off (for a server that attaches a segment it cannot
// really share, as across containers); empty and "0" leave them on.
TEST_F(SharedMemoryRead, TheEnvironmentCanTurnSharedReadsOff)
{
    if (ServerKind() != "used") {
        GTEST_SKIP() << "the server shares no memory";
    }
    const Rectangle whole{0, 0, kWidth, kHeight};
    for (const char* setting : {"1", "0", ""}) {
        setenv("BATEAU_NO_MITSHM", setting, 1);
        const bool off = std::string(setting) == "1";
        EXPECT_EQ(ReadShared(whole).empty(), off) << "BATEAU_NO_MITSHM=" << setting;
    }
    unsetenv("BATEAU_NO_MITSHM");
}

// One segment for reads of one size, marked for removal as soon as it is attached (a crash
// leaves nothing behind), left alone by a read too small to share, replaced by a read of another
// size and gone once the display closes.
TEST_F(SharedMemoryRead, KeepsOneSegmentForASizeAndLetsGoOfItWhenNotNeeded)
{
    if (ServerKind() != "used") {
        GTEST_SKIP() << "the server shares no memory";
    }
    const Rectangle whole{0, 0, kWidth, kHeight};
    ASSERT_FALSE(ReadShared(whole).empty());
    const int first = SharedMemorySegmentOf(display);
    ASSERT_GE(first, 0);
    ASSERT_EQ(SystemSegments().count(first), 1u);
    EXPECT_NE(SystemSegments()[first] & SHM_DEST, 0u) << "marked for removal while in use";
    ASSERT_FALSE(ReadShared(whole).empty());
    EXPECT_EQ(SharedMemorySegmentOf(display), first) << "kept for a read of the same size";
    EXPECT_TRUE(ReadShared({5, 5, 63, 64}).empty()) << "a rectangle under 64 x 64 pixels is XGetImage's";
    EXPECT_EQ(SharedMemorySegmentOf(display), first) << "and leaves the segment as it was";

    ASSERT_FALSE(ReadShared({1, 1, 80, 60}).empty());
    const int second = SharedMemorySegmentOf(display);
    EXPECT_NE(second, first);
    EXPECT_EQ(SystemSegments().count(first), 0u) << "the first segment is gone once another size is read";
    ASSERT_EQ(SystemSegments().count(second), 1u);

    XCloseDisplay(display);
    display = nullptr; // the windows went with it
    // The server lets go of its side when it handles the end of the connection, in its own time.
    for (int wait = 0; wait < 100 && SystemSegments().count(second) != 0; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(SystemSegments().count(second), 0u) << "the segment is gone with its display";
}

} // namespace
