// Checks the picture of the panel example as a user sees it: finds its top-level window by title on
// the test X server and reads the screen under it until the picture holds the dark background, the
// white title at the top, the yellow word below and the three corners of the coloured triangle.
// With --picture it checks one picture of the panel taken elsewhere (a Wayland compositor's
// screenshot cut to the panel) for the same.
// Usage: package_example_picture <window title>; fails after twenty seconds without that picture.
//        package_example_picture --picture <PPM file>
#include "tests/package/WindowPicture.h"
#include "tests/support/XServerFixture.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// How many pixels of each kind a capture holds; the thresholds are in Matches.
struct PictureCounts {
    long total = 0;
    long background = 0;  // the example's clear colour, (20, 26, 41)
    long titleWhite = 0;  // in the top fifth
    long wordYellow = 0;  // in the lower half
    long triangleRed = 0; // the triangle's three corners
    long triangleGreen = 0;
    long triangleBlue = 0;

    bool Matches() const
    {
        return background * 10 >= total * 4 && titleWhite >= 30 && wordYellow >= 100 && triangleRed >= 10 &&
               triangleGreen >= 10 && triangleBlue >= 10;
    }
};

bool Near(int value, int target)
{
    return std::abs(value - target) <= 12;
}

PictureCounts Count(const WindowPicture& picture)
{
    PictureCounts counts;
    for (int row = 0; row < picture.height; ++row) {
        for (int column = 0; column < picture.width; ++column) {
            const Rgb c = picture.At(column, row);
            ++counts.total;
            if (Near(c.r, 20) && Near(c.g, 26) && Near(c.b, 41)) {
                ++counts.background;
            } else if (c.r >= 200 && c.g >= 200 && c.b >= 200) {
                counts.titleWhite += row < picture.height / 5 ? 1 : 0;
            } else if (c.r >= 120 && c.g >= 80 && c.b <= 100 && c.r - c.b >= 80) {
                counts.wordYellow += row >= picture.height / 2 ? 1 : 0;
            } else if (c.r >= 150 && c.g <= 90 && c.b <= 90) {
                ++counts.triangleRed;
            } else if (c.g >= 150 && c.r <= 90 && c.b <= 90) {
                ++counts.triangleGreen;
            } else if (c.b >= 150 && c.r <= 90 && c.g <= 90) {
                ++counts.triangleBlue;
            }
        }
    }
    return counts;
}

void PrintCounts(std::FILE* out, const char* what, const PictureCounts& counts)
{
    std::fprintf(out, "%s: %ld pixels, %ld background, %ld title, %ld word, triangle %ld/%ld/%ld\n", what,
                 counts.total, counts.background, counts.titleWhite, counts.wordYellow, counts.triangleRed,
                 counts.triangleGreen, counts.triangleBlue);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--picture") {
        WindowPicture picture;
        if (!ReadPictureFile(argv[2], picture)) {
            std::fprintf(stderr, "FAIL: %s is not a binary PPM picture\n", argv[2]);
            return 1;
        }
        const PictureCounts counts = Count(picture);
        if (!counts.Matches()) {
            PrintCounts(stderr, "FAIL: picture", counts);
            return 1;
        }
        PrintCounts(stdout, "picture as expected", counts);
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <window title> | --picture <PPM file>\n", argv[0]);
        return 2;
    }
    Display* display = OpenTestDisplay();
    if (display == nullptr) {
        std::fprintf(stderr, "FAIL: no X server\n");
        return 1;
    }
    // The triangle turns edge-on now and then, so a few pictures may be needed.
    PictureCounts counts;
    const WatchResult result = WatchWindow(display, argv[1], 20, [&counts](const WindowPicture& picture) {
        counts = Count(picture);
        return counts.Matches();
    });
    if (result == WatchResult::Accepted) {
        PrintCounts(stdout, "picture as expected", counts);
        XCloseDisplay(display);
        return 0;
    }
    if (result == WatchResult::NoWindow) {
        std::fprintf(stderr, "FAIL: no window \"%s\" shown\n", argv[1]);
    } else {
        PrintCounts(stderr, "FAIL: last picture", counts);
    }
    XCloseDisplay(display);
    return 1;
}
