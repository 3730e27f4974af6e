// Checks the picture of the modern panel example as a user sees it: finds its top-level window by
// title on the test X server and reads the screen under it until it shows
//   - the background and the rose's five colours at the sRGB values the program picked them by
//     (its shaders write linear light, so without an sRGB colour buffer they come out darker);
//   - edges smoothed by multisampling: pixels whose colour lies between two of the picture's
//     colours, more of them than places where one colour meets another without a step between;
//   - the rose turning: a later picture that differs from the first one accepted.
// Usage: package_modern_example_picture <window title>; fails after twenty seconds without it.
#include "tests/package/WindowPicture.h"
#include "tests/support/XServerFixture.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

struct Named {
    const char* name;
    Rgb rgb;
};

// The example's colours in the order it names them; the first is the background.
constexpr std::array<Named, 6> kColours = {{{"background", {20, 33, 61}},
                                            {"gold", {233, 196, 106}},
                                            {"cream", {244, 241, 222}},
                                            {"brick", {193, 64, 61}},
                                            {"sky", {138, 182, 214}},
                                            {"harbour", {42, 111, 151}}}};
constexpr int kSame = 4;    // a stored 8-bit value may be a rounding off
constexpr int kBetween = 3; // a blend's margin beyond the two colours it lies between

bool Near(const Rgb& a, const Rgb& b)
{
    return std::abs(a.r - b.r) <= kSame && std::abs(a.g - b.g) <= kSame && std::abs(a.b - b.b) <= kSame;
}

bool Within(int value, int a, int b)
{
    return value >= std::min(a, b) - kBetween && value <= std::max(a, b) + kBetween;
}

// Which of the colours the pixel is, or -1.
int ColourIndex(const Rgb& c)
{
    for (std::size_t i = 0; i < kColours.size(); ++i) {
        if (Near(c, kColours[i].rgb)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Whether the pixel lies, channel by channel, between two of the colours.
bool IsBlend(const Rgb& c)
{
    for (std::size_t i = 0; i < kColours.size(); ++i) {
        for (std::size_t j = i + 1; j < kColours.size(); ++j) {
            const Rgb& a = kColours[i].rgb;
            const Rgb& b = kColours[j].rgb;
            if (Within(c.r, a.r, b.r) && Within(c.g, a.g, b.g) && Within(c.b, a.b, b.b)) {
                return true;
            }
        }
    }
    return false;
}

struct PictureCounts {
    long total = 0;
    std::array<long, kColours.size()> colour{};
    long blends = 0;    // between two of the colours
    long strays = 0;    // neither one of the colours nor between two
    long hardSteps = 0; // neighbouring pixels of two different colours, with nothing between

    bool Matches() const
    {
        const bool coloursShown = colour[0] * 10 >= total * 4 && std::all_of(colour.begin() + 1, colour.end(),
                                                                             [](long n) { return n >= 100; });
        return coloursShown && strays * 100 <= total && blends >= 300 && blends > hardSteps;
    }

    void Print(FILE* out) const
    {
        std::fprintf(out, "%ld pixels:", total);
        for (std::size_t i = 0; i < kColours.size(); ++i) {
            std::fprintf(out, " %ld %s,", colour[i], kColours[i].name);
        }
        std::fprintf(out, " %ld blends, %ld strays, %ld hard steps\n", blends, strays, hardSteps);
    }
};

PictureCounts Count(const WindowPicture& picture)
{
    PictureCounts counts;
    std::vector<int> index(picture.pixels.size());
    for (std::size_t p = 0; p < picture.pixels.size(); ++p) {
        index[p] = ColourIndex(picture.pixels[p]);
        ++counts.total;
        if (index[p] >= 0) {
            ++counts.colour[static_cast<std::size_t>(index[p])];
        } else if (IsBlend(picture.pixels[p])) {
            ++counts.blends;
        } else {
            ++counts.strays;
        }
    }
    const auto w = static_cast<std::size_t>(picture.width);
    for (std::size_t p = 0; p < index.size(); ++p) {
        const bool right = (p + 1) % w != 0, below = p + w < index.size();
        for (const std::size_t q : {right ? p + 1 : p, below ? p + w : p}) {
            if (q != p && index[p] >= 0 && index[q] >= 0 && index[p] != index[q]) {
                ++counts.hardSteps;
            }
        }
    }
    return counts;
}

// The share of pixels that differ between two pictures of the same size.
double DifferingShare(const WindowPicture& a, const WindowPicture& b)
{
    if (a.width != b.width || a.height != b.height || a.pixels.empty()) {
        return 1.0;
    }
    long differing = 0;
    for (std::size_t p = 0; p < a.pixels.size(); ++p) {
        differing += Near(a.pixels[p], b.pixels[p]) ? 0 : 1;
    }
    return static_cast<double>(differing) / static_cast<double>(a.pixels.size());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <window title>\n", argv[0]);
        return 2;
    }
    Display* display = OpenTestDisplay();
    if (display == nullptr) {
        std::fprintf(stderr, "FAIL: no X server\n");
        return 1;
    }
    PictureCounts counts;
    std::optional<WindowPicture> first;
    double moved = 0.0;
    const WatchResult result = WatchWindow(display, argv[1], 20, [&](const WindowPicture& picture) {
        counts = Count(picture);
        if (!counts.Matches()) {
            return false;
        }
        if (!first) {
            first = picture;
            return false;
        }
        moved = DifferingShare(*first, picture);
        return moved >= 0.005;
    });
    XCloseDisplay(display);
    if (result == WatchResult::Accepted) {
        std::printf("picture as expected, %.1f %% of it moved; ", 100 * moved);
        counts.Print(stdout);
        return 0;
    }
    if (result == WatchResult::NoWindow) {
        std::fprintf(stderr, "FAIL: no window \"%s\" shown\n", argv[1]);
    } else {
        std::fprintf(stderr,
                     "FAIL: %s; last picture: ", first ? "the rose did not turn" : "no picture as expected");
        counts.Print(stderr);
    }
    return 1;
}
