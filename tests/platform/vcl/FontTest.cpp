// A font's height as Qt's pixel size: negative heights are the character height, positive ones
// the cell height, of which the character takes four fifths; every int height gives a usable size.
#include "platform/vcl/Vcl.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

#include <limits>

namespace {

struct HeightCase {
    int height;
    int pixelSize;
};

class FontHeight : public testing::TestWithParam<HeightCase> {};

TEST_P(FontHeight, BecomesAPixelSizeOfAtLeastOne)
{
    TFont font;
    font.SetHeight(GetParam().height);
    EXPECT_EQ(font.ToQFont().pixelSize(), GetParam().pixelSize);
}

constexpr int kLargest = std::numeric_limits<int>::max();
constexpr int kSmallest = std::numeric_limits<int>::min();

INSTANTIATE_TEST_SUITE_P(
    Heights, FontHeight,
    testing::Values(HeightCase{-11, 11}, HeightCase{11, 8}, HeightCase{1, 1}, HeightCase{0, 1},
                    HeightCase{-1, 1}, HeightCase{kLargest, 1717986917}, // four fifths, not a wrapped product
                    HeightCase{kSmallest, kLargest},                     // its negation does not fit
                    HeightCase{kSmallest + 1, kLargest}));

// A label sizes itself from its font's metrics; the largest heights a form file may hold must still
// measure text.
TEST(FontHeight, ExtremeHeightsStillMeasureText)
{
    for (const int height : {kSmallest, kLargest}) {
        TFont font;
        font.SetHeight(height);
        const QFontMetrics metrics(font.ToQFont());
        EXPECT_GT(metrics.height(), 0) << height;
        EXPECT_GT(metrics.horizontalAdvance("Wg"), 0) << height;
    }
}

} // namespace
