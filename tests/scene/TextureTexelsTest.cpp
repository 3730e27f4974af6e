// The texture reader's file part on its own, without OpenGL: well-formed files become texels in
// file order, anything else is refused without reading past its bytes.
#include "scene/TextureTexels.h"
#include "tests/scene/TextureFixtureFiles.h"

#include <QImage>
#include <gtest/gtest.h>

TEST(TextureTexels, ReadsEveryPixelAsRedGreenBlueAndTheGivenAlphaInFileOrder)
{
    const std::vector<unsigned char> file = WellFormedTextureFile();
    for (const unsigned char alpha : {0, 200, 255}) {
        const auto texels = ReadTextureTexels(file, alpha);
        ASSERT_TRUE(texels.has_value());
        ASSERT_EQ(texels->size(), 256u * 256u * 4u);
        EXPECT_EQ((std::vector<unsigned char>(texels->begin(), texels->begin() + 4)),
                  (std::vector<unsigned char>{30, 20, 10, alpha}));
        for (std::size_t i = 0; i < 256 * 256; ++i) {
            const unsigned char* pixel = &file[54 + 3 * i];
            const unsigned char* texel = &(*texels)[4 * i];
            ASSERT_EQ(texel[0], pixel[2]) << "pixel " << i;
            ASSERT_EQ(texel[1], pixel[1]) << "pixel " << i;
            ASSERT_EQ(texel[2], pixel[0]) << "pixel " << i;
            ASSERT_EQ(texel[3], alpha) << "pixel " << i;
        }
    }
}

TEST(TextureTexels, ReadsA256By256FileFromAnotherWriterBottomRowFirst)
{
    QImage picture(256, 256, QImage::Format_RGB888);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            picture.setPixel(x, y, qRgb(x, y, (x * 7 + y * 3) & 0xFF));
        }
    }
    const auto texels = ReadTextureTexels(BmpFileFromQt(picture), 250);
    ASSERT_TRUE(texels.has_value());
    int mismatches = 0;
    for (int t = 0; t < 256; ++t) {
        for (int s = 0; s < 256; ++s) {
            const QRgb pixel = picture.pixel(s, 255 - t); // row t = 0 is the bottom of the picture
            const unsigned char* texel = &(*texels)[4 * (256 * t + s)];
            mismatches += texel[0] != qRed(pixel) || texel[1] != qGreen(pixel) || texel[2] != qBlue(pixel) ||
                          texel[3] != 250;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(TextureTexels, IgnoresWhatFollowsThePixels)
{
    std::vector<unsigned char> file = WellFormedTextureFile();
    const auto plain = ReadTextureTexels(file, 255);
    file.resize(file.size() + 1000, 0xAB);
    EXPECT_EQ(ReadTextureTexels(file, 255), plain);
}

TEST(TextureTexels, RefusesFilesOfAnyOtherForm)
{
    for (const MalformedTextureFile& malformed : MalformedTextureFiles()) {
        // An exact-size copy, so that a read past the end is caught by the sanitizer build.
        const std::vector<unsigned char> bytes = malformed.bytes();
        EXPECT_FALSE(ReadTextureTexels(bytes, 255).has_value()) << malformed.name;
    }
}
