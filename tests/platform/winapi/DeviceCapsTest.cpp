// GetDeviceCaps and StretchDIBits: window and screen DCs describe the X screen they are on, a
// page's DC hands both calls to its page. Run on the usual depth-24 screen and again on a
// depth-16 one (the ScreenCaps tests, from CTest).
#include "AttachedWindowTest.h"

#include "platform/winapi/ClassLibraryBridge.h"
#include "platform/wintypes/Records.h"

#include <X11/Xlib.h>

using namespace openglpanel::winapi;

namespace {

using ScreenCaps = AttachedWindowTest;

// What a pixel takes in memory on Windows for the same hardware: a depth-24 screen is a 32-bit
// one, 15 and 16 bits take two bytes.
int WindowsBitsPerPixelForDepth(int depth)
{
    // Maps an X depth to what Windows reports, e.g. depth 24 or 32 gives 32 and 15 or 16 gives 16;
    // any other depth, such as 8, comes back unchanged.
    switch (depth) {
    case 24:
    case 32:
        return 32;
    case 15:
    case 16:
        return 16;
    default:
        return depth;
    }
}

TEST_F(ScreenCaps, ScreenAndWindowDcsDescribeTheScreen)
{
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    // The expected values are read from the same display the DCs use, so the test holds on
    // whichever screen depth the run is given.
    const int depth = DefaultDepth(display, DefaultScreen(display));
    const int widthMM = DisplayWidthMM(display, DefaultScreen(display));
    const int heightMM = DisplayHeightMM(display, DefaultScreen(display));
    ASSERT_NE(widthMM, heightMM) << "a screen wider than high, so that the two sizes cannot be mistaken";
    // The screen DC from GetDC(nullptr) and the fixture's window DC must give the same answers,
    // since both describe the default screen.
    for (HDC target : {screen, dc}) {
        EXPECT_EQ(GetDeviceCaps(target, BITSPIXEL), WindowsBitsPerPixelForDepth(depth)) << "depth " << depth;
        EXPECT_EQ(GetDeviceCaps(target, PLANES), 1);
        EXPECT_EQ(GetDeviceCaps(target, HORZRES), DisplayWidth(display, DefaultScreen(display)));
        EXPECT_EQ(GetDeviceCaps(target, VERTRES), DisplayHeight(display, DefaultScreen(display)));
        EXPECT_EQ(GetDeviceCaps(target, HORZSIZE), widthMM) << "millimetres across";
        EXPECT_EQ(GetDeviceCaps(target, VERTSIZE), heightMM) << "millimetres down";
        // Expected as a fixed 96 in both directions, not worked out from the pixel and millimetre
        // sizes checked above.
        EXPECT_EQ(GetDeviceCaps(target, LOGPIXELSX), 96);
        EXPECT_EQ(GetDeviceCaps(target, LOGPIXELSY), 96);
        EXPECT_EQ(GetDeviceCaps(target, PHYSICALWIDTH), 0) << "not a page";
    }
    // ReleaseDC returns 1 here; after it the screen handle counts as dead for every call below.
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);

    // Cleared first, so ERROR_INVALID_HANDLE can only come from the refused GetDeviceCaps call.
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 0) << "a released DC is refused";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

// A page that records what reaches it.
struct RecordingPage : PageSurface {
    // Only LOGPIXELSX answers, with 360; every other index gives 0, so a page's answer can be told
    // from the screen's 32 or 16 bits.
    int DeviceCaps(int index) const override { return index == LOGPIXELSX ? 360 : 0; }
    int StretchDIBits(int xDest, int yDest, int destWidth, int destHeight, int, int, int srcWidth,
                      int srcHeight, const void*, const BITMAPINFO*, UINT, DWORD rop) override
    {
        // Keeps the destination and source rectangles for the test to compare; returning srcHeight
        // gives the call a scan-line count, here 2.
        drawn = {xDest, yDest, destWidth, destHeight, srcWidth, srcHeight};
        lastRop = rop;
        return srcHeight;
    }
    std::vector<int> drawn;
    DWORD lastRop = 0;
};

TEST_F(ScreenCaps, PageDcAsksItsPageAndOnlyItDrawsBitmaps)
{
    BITMAPINFO info{};
    // A 2 by 2, 32-bit, uncompressed bitmap in a single plane; the remaining header fields are
    // zero.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, 2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    const DWORD pixels[4] = {};

    // Reset so that ERROR_NOT_SUPPORTED below can only come from this StretchDIBits.
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(StretchDIBits(dc, 0, 0, 4, 4, 0, 0, 2, 2, pixels, &info, DIB_RGB_COLORS, SRCCOPY), 0);
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED) << "no GDI drawing on a window";

    RecordingPage page;
    HDC pageDC = CreatePageDC(page);
    EXPECT_EQ(GetDeviceCaps(pageDC, LOGPIXELSX), 360);
    EXPECT_EQ(GetDeviceCaps(pageDC, BITSPIXEL), 0) << "the page answers, not the screen";
    // A 2 by 2 source stretched to 20 by 10 at (64, 64) reaches the page unchanged, and the page's
    // return of 2 becomes the call's result.
    EXPECT_EQ(StretchDIBits(pageDC, 64, 64, 20, 10, 0, 0, 2, 2, pixels, &info, DIB_RGB_COLORS, SRCCOPY), 2);
    EXPECT_EQ(page.drawn, (std::vector<int>{64, 64, 20, 10, 2, 2}));
    EXPECT_EQ(page.lastRop, SRCCOPY);
    SetLastError(ERROR_SUCCESS);
    // With no pixel bits the call returns 0, not the page's 2, and sets ERROR_INVALID_PARAMETER.
    EXPECT_EQ(StretchDIBits(pageDC, 0, 0, 1, 1, 0, 0, 2, 2, nullptr, &info, DIB_RGB_COLORS, SRCCOPY), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

    DeletePageDC(dc);
    EXPECT_EQ(GetDeviceCaps(dc, PLANES), 1) << "a window's DC is not a page's to free";
    // Only the DC is freed here; the page object itself lives on the stack until the test ends.
    DeletePageDC(pageDC);
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GetDeviceCaps(pageDC, LOGPIXELSX), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE) << "the page DC is gone";
}

} // namespace
