// A font's height as Qt's pixel size: negative heights are the character height, positive ones
// the cell height, of which the character takes four fifths; every int height gives a usable size.
#include "platform/vcl/Vcl.h"

#include <QFontInfo>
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

// The Windows interface faces become Liberation Sans in the toolkit as well; at the form's 11
// pixels MS Sans Serif's text takes the widths of its 8-point strike (those below).
TEST(WindowsFaces, TakeTheRoomTheWindowsLayoutGaveThem)
{
    for (const char* name : {"MS Sans Serif", "Microsoft Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2",
                             "Tahoma", "Segoe UI", "Arial"}) {
        TFont font;
        font.SetName(name);
        font.SetHeight(-11);
        EXPECT_EQ(QFontInfo(font.ToQFont()).family(), "Liberation Sans") << name;
    }
    struct Width {
        const char* text;
        int windowsWidth; // in MS Sans Serif 8 pt, from its character widths
    };
    TFont font;
    font.SetName("MS Sans Serif");
    font.SetHeight(-11);
    const QFontMetrics metrics(font.ToQFont());
    for (const Width& w : {Width{"direction", 40}, Width{"vitesse cam", 56}, Width{"hauteur", 36},
                           Width{"etat.omega", 53}, Width{"etat.theta(deg)", 69}, Width{"etat.v : ", 36}}) {
        EXPECT_NEAR(metrics.horizontalAdvance(w.text), w.windowsWidth, 1) << w.text;
    }
    font.SetHeight(-13); // the larger strikes are as wide as Liberation Sans: no narrowing
    EXPECT_EQ(font.ToQFont().stretch(), QFont::Unstretched);
}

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
