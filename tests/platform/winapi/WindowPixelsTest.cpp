// ReadWindowPixels, which the canvas copies of a window use: the window's picture as 0xFFRRGGBB
// words at their places in the caller's rows, read from the X server through shared memory where
// it can be and with XGetImage where not, and with XGetImage alone when BATEAU_NO_MITSHM says so.
// Both reads give the same words; only the part inside the window and on the screen is written.
// On a depth-16 screen (CTest runs these again on one) each channel comes from its own 5-6-5 mask.
// BATEAU_TEST_MITSHM names the server as for the shared reads' own tests ("absent", "refused";
// unset: a local server with MIT-SHM).
#include "AttachedWindowTest.h"
#include "platform/wintypes/Records.h"
#include "platform/x11/SharedMemoryImage.h"
#include "platform/x11/Testing.h"
#include "tests/support/KnownPicture.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace openglpanel::x11;

namespace {

constexpr std::uint32_t kUntouched = 0x12345678u;

struct ReadCase {
    const char* name;
    int fromRightEdge; // > 0: the window's left edge this far from the screen's right edge
    bool hidden;       // the window unmapped: nothing read, and still TRUE
    int x, y, width, height;
};

std::string ServerKind()
{
    const char* kind = std::getenv("BATEAU_TEST_MITSHM");
    return kind != nullptr && kind[0] != '\0' ? kind : "used";
}

class WindowPixels : public AttachedWindowTest {};

TEST_F(WindowPixels, BothReadsGiveThePictureInsideTheWindowAndOnTheScreenOnly)
{
    // Odd widths, not multiples of the copy's blocks of eight; every read large enough to go
    // through shared memory where the server can share it.
    constexpr int kWidth = 161;
    constexpr int kHeight = 97;
    const ReadCase cases[] = {
        {"the whole window", 0, false, 0, 0, kWidth, kHeight},
        {"a part inside it", 0, false, 9, 4, 83, 70},
        {"a rectangle past every edge of the window", 0, false, -3, -2, kWidth + 8, kHeight + 5},
        {"the window past the screen's right edge", 61, false, 0, 0, kWidth, kHeight},
        {"an unmapped window", 0, true, 0, 0, kWidth, kHeight},
    };
    const int screenWidth = DisplayWidth(display, DefaultScreen(display));
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        HWND target = Attach(kWidth, kHeight);
        const unsigned long native = NativeOf(target);
        if (c.fromRightEdge > 0) {
            XMoveWindow(display, native, screenWidth - c.fromRightEdge, 23);
        }
        if (!DrawKnownPicture(display, native)) {
            GTEST_SKIP() << "the picture needs a TrueColor screen of depth 24 or 16";
        }
        if (c.hidden) {
            XUnmapWindow(display, native);
            XSync(display, False);
        }
        int left = 0, top = 0;
        Window child = 0;
        XTranslateCoordinates(display, native, DefaultRootWindow(display), 0, 0, &left, &top, &child);
        const int onScreen = std::min(kWidth, screenWidth - left); // columns of the window on the screen
        const int depth = DefaultDepth(display, DefaultScreen(display));
        const int stride = c.width + 5;
        HDC targetDC = GetDC(target);
        for (const bool shared : {true, false}) {
            SCOPED_TRACE(shared ? "read as the server allows" : "read with BATEAU_NO_MITSHM=1");
            if (!shared) {
                setenv("BATEAU_NO_MITSHM", "1", 1);
            }
            std::vector<std::uint32_t> words(static_cast<std::size_t>(stride) * c.height, kUntouched);
            EXPECT_EQ(ReadWindowPixels(targetDC, c.x, c.y, c.width, c.height, words.data(), stride), TRUE);
            unsetenv("BATEAU_NO_MITSHM");
            int wrong = 0;
            for (int row = 0; row < c.height; ++row) {
                for (int col = 0; col < stride; ++col) {
                    const int x = c.x + col;
                    const int y = c.y + row;
                    const bool read =
                        !c.hidden && col < c.width && x >= 0 && x < onScreen && y >= 0 && y < kHeight;
                    const std::uint32_t expected =
                        read ? 0xFF000000u | KnownPictureShown(x, y, depth) : kUntouched;
                    const std::uint32_t actual = words[static_cast<std::size_t>(row) * stride + col];
                    if (actual != expected && ++wrong <= 3) {
                        ADD_FAILURE() << "word at column " << col << ", row " << row << ": 0x" << std::hex
                                      << actual << " instead of 0x" << expected;
                    }
                }
            }
            EXPECT_EQ(wrong, 0);
        }
        if (!c.hidden) {
            const SharedMemoryState state = SharedMemoryStateOf(targetDC->window->display);
            EXPECT_EQ(state,
                      ServerKind() == "used" ? SharedMemoryState::Attached : SharedMemoryState::Unavailable);
        }
    }
}

} // namespace
