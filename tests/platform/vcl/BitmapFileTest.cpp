// TBitmap's BMP files at 32 and 16 bits, read back by the toolkit's own reader: colours of every
// level (not only full-on and full-off channels) survive within what the depth can hold, and the
// headers say what the file holds.
#include "platform/vcl/Vcl.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Middle grey, and channels that each differ from the others and from 0 and 255.
const std::vector<std::uint32_t> kColours = {0x808080, 0x804020, 0x20C040, 0x4080C0, 0xF8FCF8, 0x000000};

std::uint32_t Field(const std::vector<unsigned char>& file, std::size_t at)
{
    return file[at] | file[at + 1] << 8 | file[at + 2] << 16 | static_cast<std::uint32_t>(file[at + 3]) << 24;
}

struct DepthCase {
    TPixelFormat format;
    int bits;
    int redAndBlueStep; // what one step of the channel is worth in 8 bits
    int greenStep;
};

class BitmapFile : public testing::TestWithParam<DepthCase> {
protected:
    void TearDown() override { fs::remove(path); }
    fs::path path = fs::temp_directory_path() / ("bitmap-file-" + std::to_string(::getpid()) + ".bmp");
};

TEST_P(BitmapFile, KeepsEveryColourWithinItsDepthAndDescribesItself)
{
    const DepthCase& c = GetParam();
    TBitmap bitmap;
    bitmap.SetPixelFormat(c.format);
    bitmap.SetWidth(3);
    bitmap.SetHeight(2);
    for (int i = 0; i < 6; ++i) {
        bitmap.ScanLine(i / 3)[i % 3] = 0xFF000000u | kColours[static_cast<std::size_t>(i)];
    }
    bitmap.SaveToFile(path.c_str());

    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> file{std::istreambuf_iterator<char>(in), {}};
    ASSERT_GE(file.size(), 54u);
    const std::uint32_t offset = Field(file, 10);
    EXPECT_EQ(Field(file, 2), file.size()) << "bfSize";
    EXPECT_EQ(file[28], c.bits);
    EXPECT_EQ(offset + Field(file, 34), file.size()) << "the pixels run from bfOffBits for biSizeImage bytes";
    EXPECT_EQ(Field(file, 38), 3780u) << "96 pixels per inch across";
    EXPECT_EQ(Field(file, 42), 3780u) << "and down";
    if (c.bits == 32) {
        for (std::size_t at = offset + 3; at < file.size(); at += 4) {
            EXPECT_EQ(file[at], 0) << "the unused fourth byte of the pixel at " << at;
        }
    }

    TBitmap read;
    read.LoadFromFile(path.c_str());
    ASSERT_EQ(read.Width(), 3);
    ASSERT_EQ(read.Height(), 2);
    for (int i = 0; i < 6; ++i) {
        const std::uint32_t expected = kColours[static_cast<std::size_t>(i)];
        const std::uint32_t actual = read.ScanLine(i / 3)[i % 3];
        SCOPED_TRACE(testing::Message() << "colour 0x" << std::hex << expected << " read as 0x" << actual);
        const int steps[] = {c.redAndBlueStep, c.greenStep, c.redAndBlueStep};
        for (int channel = 0; channel < 3; ++channel) {
            const int shift = 16 - 8 * channel;
            const int difference =
                static_cast<int>((actual >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF);
            EXPECT_LT(std::abs(difference), steps[channel]) << "channel " << channel;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, BitmapFile,
                         testing::Values(DepthCase{pf32bit, 32, 1, 1}, DepthCase{pf16bit, 16, 8, 4}),
                         [](const testing::TestParamInfo<DepthCase>& info) {
                             return std::to_string(info.param.bits) + "Bits";
                         });

} // namespace
