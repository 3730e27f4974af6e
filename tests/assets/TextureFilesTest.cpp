// The eight scene textures in assets/: the BMP layout the scene's reader expects, that the
// generator still makes them byte for byte, and that each one looks like what it is named for.
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifndef TEXGEN_PATH
#error "TEXGEN_PATH comes from assets/texgen/CMakeLists.txt"
#endif

namespace {

// kAssets points at the committed textures in the source tree. Only the generator test also reads
// elsewhere, from its temporary folder.
const std::string kAssets = std::string(BATEAU_SOURCE_DIR) + "/assets/";
// All eight files. The layout test and the generator test both iterate over this list, so a file
// listed here must also be one texgen writes.
const char* const kTextureFiles[] = {"texture2.bmp", "sky.bmp",    "voile.bmp",  "bois.bmp",
                                     "bois2.bmp",    "bois10.bmp", "bois13.bmp", "bois7.bmp"};
// The five wood textures, a subset of kTextureFiles. The brown check and the pairwise colour check
// use them.
const char* const kWoods[] = {"bois.bmp", "bois2.bmp", "bois10.bmp", "bois13.bmp", "bois7.bmp"};

// Reads the whole file as raw bytes. A missing or unreadable file gives an empty vector rather
// than an error, which the size assertion then reports.
std::vector<unsigned char> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Assembles four bytes little-endian, the order BMP header fields use. The top byte is cast first
// because an int shifted 24 places overflows for bytes of 0x80 and above. Example: bytes 36 00 03
// 00 give 0x30036 = 196662, which is 54 + 256 * 768. Callers assert the size before reading.
std::uint32_t little32(const std::vector<unsigned char>& bytes, std::size_t at)
{
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}
// The result fits in 16 bits, so the narrowing cast loses nothing.
std::uint16_t little16(const std::vector<unsigned char>& bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// Qt decodes the file and the conversion to RGB32 makes pixel() return an opaque QRgb for every
// texture. A file that fails to load gives a null image.
QImage loadTexture(const std::string& name)
{
    QImage image(QString::fromStdString(kAssets + name));
    return image.convertToFormat(QImage::Format_RGB32);
}

struct MeanColour {
    double r = 0, g = 0, b = 0;
};

// Averages each channel over every pixel, in units of 0 to 255. The sums are doubles, so 65536
// pixels of 255 stay exact.
MeanColour meanColour(const QImage& image)
{
    MeanColour mean;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            mean.r += qRed(p);
            mean.g += qGreen(p);
            mean.b += qBlue(p);
        }
    const double n = double(image.width()) * image.height();
    return {mean.r / n, mean.g / n, mean.b / n};
}

// Sum of absolute channel differences, from 0 to 765; for example, pure red against black is 255.
double colourDistance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// ---- Layout -------------------------------------------------------------------------------------

class TextureFile : public testing::TestWithParam<const char*> {};

// 24-bit uncompressed BMP, 256 x 256 bottom-up, a 14-byte file header and a 40-byte info header,
// pixels right after them.
TEST_P(TextureFile, HasTheLayoutTheSceneReads)
{
    const std::vector<unsigned char> bytes = readBytes(kAssets + GetParam());
    // 54 header bytes plus 256 rows of 256 pixels at 3 bytes each. A 768-byte row is already a
    // multiple of 4, so rows carry no padding.
    ASSERT_EQ(bytes.size(), 54u + 256u * 768u);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(little32(bytes, 2), bytes.size()) << "file size field";
    EXPECT_EQ(little32(bytes, 10), 54u) << "pixel data offset";
    EXPECT_EQ(little32(bytes, 14), 40u) << "info header size";
    EXPECT_EQ(static_cast<std::int32_t>(little32(bytes, 18)), 256) << "width";
    // Read as signed because a negative height would mean rows stored top-down.
    EXPECT_EQ(static_cast<std::int32_t>(little32(bytes, 22)), 256) << "height, positive for bottom-up rows";
    EXPECT_EQ(little16(bytes, 26), 1) << "planes";
    EXPECT_EQ(little16(bytes, 28), 24) << "bits per pixel";
    EXPECT_EQ(little32(bytes, 30), 0u) << "compression (BI_RGB)";
    EXPECT_EQ(little32(bytes, 46), 0u) << "colours used: no colour table";
}

// Names each instance by the file stem, so sky.bmp becomes sky. gtest names cannot contain the
// dot.
INSTANTIATE_TEST_SUITE_P(Assets, TextureFile, testing::ValuesIn(kTextureFiles),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

// ---- The generator ------------------------------------------------------------------------------

TEST(TextureGenerator, RemakesTheCommittedFilesByteForByte)
{
    QTemporaryDir output;
    ASSERT_TRUE(output.isValid());
    // Runs texgen with the temporary folder as its only argument; it must exit with 0 before any
    // file is compared.
    ASSERT_EQ(QProcess::execute(QStringLiteral(TEXGEN_PATH), {output.path()}), 0);
    for (const char* name : kTextureFiles) {
        const std::vector<unsigned char> made = readBytes(output.filePath(name).toStdString());
        const std::vector<unsigned char> committed = readBytes(kAssets + name);
        EXPECT_FALSE(made.empty()) << name;
        // The vectors are compared whole, so a difference in length or in any byte fails.
        EXPECT_TRUE(made == committed) << name << " differs from what texgen makes now";
    }
}

TEST(TextureGenerator, FailsWithoutAnOutputFolder)
{
    // QProcess::execute also returns a negative value if texgen cannot start or crashes; that
    // outcome passes this check too.
    EXPECT_NE(QProcess::execute(QStringLiteral(TEXGEN_PATH), {}), 0);
}

// ---- What each one looks like -------------------------------------------------------------------

TEST(TextureLooks, SeaIsBlueDominant)
{
    const MeanColour sea = meanColour(loadTexture("texture2.bmp"));
    EXPECT_GT(sea.b, sea.g);
    EXPECT_GT(sea.g, sea.r) << "blue-green water, not purple";
    // Blue must be more than one and a half times red; for example, means of r=40, g=90, b=160
    // pass because 160 > 60.
    EXPECT_GT(sea.b, 1.5 * sea.r);
}

// The top half of the image is the sky above the horizon: blue, with white clouds in it.
TEST(TextureLooks, SkyIsBlueWithWhiteClouds)
{
    const QImage sky = loadTexture("sky.bmp");
    const MeanColour whole = meanColour(sky);
    EXPECT_GT(whole.b, whole.r + 30);
    // The top 128 rows as displayed. Qt puts the file's bottom-up rows the right way up.
    const MeanColour upper = meanColour(sky.copy(0, 0, 256, 128));
    EXPECT_GT(upper.b, upper.r + 50);

    int white = 0;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 256; ++x) {
            const QRgb p = sky.pixel(x, y);
            // A pixel counts as cloud only if its weakest channel is above 215, so bright blue sky
            // with low red stays out.
            if (std::min({qRed(p), qGreen(p), qBlue(p)}) > 215)
                ++white;
        }
    // Share of the 32768 upper pixels; for example, 2000 white pixels give about 0.061, inside the
    // 0.03 to 0.5 range.
    const double cloudShare = white / (256.0 * 128.0);
    EXPECT_GT(cloudShare, 0.03) << "some clouds";
    EXPECT_LT(cloudShare, 0.5) << "mostly sky";
}

TEST(TextureLooks, SailIsBrightAndUnsaturated)
{
    const MeanColour sail = meanColour(loadTexture("voile.bmp"));
    const double brightest = std::max({sail.r, sail.g, sail.b});
    const double darkest = std::min({sail.r, sail.g, sail.b});
    EXPECT_GT(darkest, 180);
    // Relative spread of the channel means; for example, r=230, g=225, b=210 gives 20 / 230 ≈
    // 0.087, under 0.15.
    EXPECT_LT((brightest - darkest) / brightest, 0.15);
    EXPECT_GE(sail.r, sail.b) << "cream, not bluish";
}

class WoodTexture : public testing::TestWithParam<const char*> {};

TEST_P(WoodTexture, IsWarmBrown)
{
    const MeanColour wood = meanColour(loadTexture(GetParam()));
    // Red must lead green, and green lead blue, each by more than 10 levels; for example, 140,
    // 100, 60.
    EXPECT_GT(wood.r, wood.g + 10);
    EXPECT_GT(wood.g, wood.b + 10);
}

INSTANTIATE_TEST_SUITE_P(Assets, WoodTexture, testing::ValuesIn(kWoods),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

// Each wood is used for different parts; side by side they must not look alike in colour.
TEST(TextureLooks, WoodsDifferPairwise)
{
    for (std::size_t i = 0; i < std::size(kWoods); ++i)
        for (std::size_t j = i + 1; j < std::size(kWoods); ++j) {
            // Both files are loaded again for every pair: ten pairs for five woods.
            const MeanColour a = meanColour(loadTexture(kWoods[i]));
            const MeanColour b = meanColour(loadTexture(kWoods[j]));
            // Straight-line distance between the two mean colours in RGB space.
            const double distance = std::hypot(a.r - b.r, a.g - b.g, a.b - b.b);
            EXPECT_GT(distance, 20) << kWoods[i] << " and " << kWoods[j] << " are too close in colour";
        }
}

// ---- Tiling -------------------------------------------------------------------------------------

// How much neighbouring lines of texels differ (the median step along the line, so a plank joint
// that happens to cross it doesn't count): the pair that meets where the tile repeats, the pairs
// inside the image on average, and the image's overall spread for scale.
struct EdgeContrast {
    double wrapped;
    double insideMean;
    double spread;
};

// With acrossColumns each column x is a line indexed by y, so the wrap pair is column 255 against
// column 0; otherwise rows are the lines. The image is taken to be 256 x 256, as the layout test
// checks.
EdgeContrast edgeContrast(const QImage& image, bool acrossColumns)
{
    const int n = 256;
    auto at = [&](int line, int k) { return acrossColumns ? image.pixel(line, k) : image.pixel(k, line); };
    auto lineDifference = [&](int a, int b) {
        std::vector<double> steps(n);
        for (int k = 0; k < n; ++k)
            steps[k] = colourDistance(at(a, k), at(b, k));
        // nth_element puts the median, element 128 of 256, in place without a full sort. A few
        // large steps at a plank joint move it little, unlike a mean.
        std::nth_element(steps.begin(), steps.begin() + n / 2, steps.end());
        return steps[n / 2];
    };
    // wrapped compares the last line, 255, with the first, 0: the pair that meet when the texture
    // repeats.
    EdgeContrast contrast{lineDifference(n - 1, 0), 0, 0};
    // Average over the 255 neighbouring pairs inside the image; each term is divided as it is
    // added.
    for (int line = 0; line + 1 < n; ++line)
        contrast.insideMean += lineDifference(line, line + 1) / (n - 1);

    const MeanColour mean = meanColour(image);
    // spread is the mean absolute deviation from the mean colour, summed over the three channels.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const QRgb p = image.pixel(x, y);
            contrast.spread +=
                (std::abs(qRed(p) - mean.r) + std::abs(qGreen(p) - mean.g) + std::abs(qBlue(p) - mean.b)) /
                (n * n);
        }
    return contrast;
}

struct TilingCase {
    const char* file;
    bool acrossColumns; // left edge against right edge; otherwise top against bottom
    bool tiles;
};

class Tiling : public testing::TestWithParam<TilingCase> {};

// Where a tiling texture meets itself, the step is about an ordinary step between neighbouring
// texels inside it, and small beside the image's spread; the sky's two poles must fail that.
TEST_P(Tiling, EdgesMeetLikeNeighbours)
{
    const TilingCase c = GetParam();
    const EdgeContrast contrast = edgeContrast(loadTexture(c.file), c.acrossColumns);
    // The edge counts as seamless when the wrap step is at most 1.5 times the inside average plus
    // a tenth of the spread; for example, inside 6 and spread 80 allow a step of up to 17.
    const bool seamless = contrast.wrapped <= 1.5 * contrast.insideMean + 0.1 * contrast.spread;
    EXPECT_EQ(seamless, c.tiles) << c.file << ": step at the wrap " << contrast.wrapped << ", inside "
                                 << contrast.insideMean << ", spread " << contrast.spread;
}

// Sixteen cases, each file in both directions. Only sky.bmp top against bottom is expected to show
// a seam.
const TilingCase kTilingCases[] = {
    {"texture2.bmp", true, true}, {"texture2.bmp", false, true}, {"sky.bmp", true, true},
    {"sky.bmp", false, false},    {"voile.bmp", true, true},     {"voile.bmp", false, true},
    {"bois.bmp", true, true},     {"bois.bmp", false, true},     {"bois2.bmp", true, true},
    {"bois2.bmp", false, true},   {"bois10.bmp", true, true},    {"bois10.bmp", false, true},
    {"bois13.bmp", true, true},   {"bois13.bmp", false, true},   {"bois7.bmp", true, true},
    {"bois7.bmp", false, true},
};

// The suffix tells the two directions of one file apart in the test name.
INSTANTIATE_TEST_SUITE_P(Assets, Tiling, testing::ValuesIn(kTilingCases),
                         [](const testing::TestParamInfo<TilingCase>& info) {
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.')) +
                                    (info.param.acrossColumns ? "_LeftRight" : "_TopBottom");
                         });

} // namespace
