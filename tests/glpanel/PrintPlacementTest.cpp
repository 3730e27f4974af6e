// The printed picture's margins and extent for each print scale, in printer pixels.
#include "glpanel/PrintPlacement.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace openglpanel::glpanel;

namespace {

struct PlacementCase {
    const char* what;
    TOpenGLPrintScale scale;
    int pixelsPerInch;
    int width, height; // the picture
    PrintedPageCaps page;
    PrintPlacement expected;
};

std::ostream& operator<<(std::ostream& out, const PlacementCase& c)
{
    return out << c.what;
}

class PrintPlacementTable : public testing::TestWithParam<PlacementCase> {};

TEST_P(PrintPlacementTable, PlacesThePictureAtTheMarginsAtItsScale)
{
    const PlacementCase& c = GetParam();
    const PrintPlacement placed = PlacePrintedPicture(c.scale, c.pixelsPerInch, c.width, c.height, c.page);
    EXPECT_EQ(placed.left, c.expected.left);
    EXPECT_EQ(placed.top, c.expected.top);
    EXPECT_EQ(placed.width, c.expected.width);
    EXPECT_EQ(placed.height, c.expected.height);
}

constexpr PrintedPageCaps kPortrait360{360, 360, 2880, 3960};
constexpr PrintedPageCaps kLandscape360{360, 360, 3960, 2880};
constexpr PrintedPageCaps k600x300{600, 300, 4800, 3300};

INSTANTIATE_TEST_SUITE_P(
    Scales, PrintPlacementTable,
    testing::Values(
        // 2752 x 3832 printable less margins; taller than wide, so the width is filled and the
        // height follows by 2752 div 496 = 5.
        PlacementCase{"fit, portrait", pglPrintToFit, 96, 496, 524, kPortrait360, {64, 64, 2752, 2620}},
        // The width filled, the height by 2752 div 300 = 9: the factor is the filled side's.
        PlacementCase{"fit, portrait, a picture taller than wide",
                      pglPrintToFit,
                      96,
                      300,
                      400,
                      kPortrait360,
                      {64, 64, 2752, 3600}},
        // Wider than tall: the height is filled (2752), the width by 2752 div 524 = 5.
        PlacementCase{"fit, landscape", pglPrintToFit, 96, 496, 524, kLandscape360, {64, 64, 2480, 2752}},
        PlacementCase{"fit, picture taller than the page",
                      pglPrintToFit,
                      96,
                      100,
                      5000,
                      kLandscape360,
                      {64, 64, 0, 2752}},
        PlacementCase{
            "proportional at 100", pglProportional, 100, 496, 524, kPortrait360, {64, 64, 1785, 1886}},
        PlacementCase{
            "proportional at 96", pglProportional, 96, 496, 524, kPortrait360, {64, 64, 1860, 1965}},
        PlacementCase{
            "proportional at 0 reads 96", pglProportional, 0, 496, 524, kPortrait360, {64, 64, 1860, 1965}},
        PlacementCase{"proportional below 0 reads 96",
                      pglProportional,
                      -5,
                      496,
                      524,
                      kPortrait360,
                      {64, 64, 1860, 1965}},
        // 4584 x 3192 printable less margins of 108 and 54: wider than tall, so the height is
        // filled and the width follows by 3192 div 524 = 6.
        PlacementCase{"fit, 600 x 300 dpi", pglPrintToFit, 96, 496, 524, k600x300, {108, 54, 2976, 3192}},
        // As wide as tall: the width is filled.
        PlacementCase{"fit, square printable area",
                      pglPrintToFit,
                      96,
                      496,
                      524,
                      PrintedPageCaps{360, 360, 2880, 2880},
                      {64, 64, 2752, 2620}},
        // Each side at its own resolution: 496 / 96 x 600 and 524 / 96 x 300 (1637.5).
        PlacementCase{
            "proportional, 600 x 300 dpi", pglProportional, 96, 496, 524, k600x300, {108, 54, 3100, 1637}},
        PlacementCase{"proportional at 1", pglProportional, 1, 4, 3, kPortrait360, {64, 64, 1440, 1080}},
        PlacementCase{"none", pglNone, 96, 496, 524, kPortrait360, {64, 64, 496, 524}},
        PlacementCase{"an unknown scale prints as none",
                      static_cast<TOpenGLPrintScale>(7),
                      96,
                      496,
                      524,
                      kPortrait360,
                      {64, 64, 496, 524}},
        PlacementCase{
            "300 dpi margins", pglNone, 96, 10, 10, PrintedPageCaps{300, 300, 2400, 3300}, {54, 54, 10, 10}},
        PlacementCase{"600 x 300 dpi margins",
                      pglNone,
                      96,
                      10,
                      10,
                      PrintedPageCaps{600, 300, 4800, 3300},
                      {108, 54, 10, 10}},
        PlacementCase{"an empty picture, fit", pglPrintToFit, 96, 0, 524, kPortrait360, {64, 64, 0, 0}},
        PlacementCase{
            "an empty picture, proportional", pglProportional, 96, 496, 0, kPortrait360, {64, 64, 0, 0}}));

} // namespace
