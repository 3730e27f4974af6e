// TBitmap's BMP files at 32, 24, 16 and 15 bits, read back by the toolkit's own reader: colours of every
// level (not only full-on and full-off channels) survive within what the depth can hold, and the
// headers say what the file holds. At every depth, rows whose width needs padding: the padding is
// zeros in the file and in GetDIB's copy, whatever the memory held before.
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
    int bits;           // of the pixel format; a 15-bit picture is written as a 16-bit file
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
    EXPECT_EQ(file[28], c.bits == 15 ? 16 : c.bits);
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
                         testing::Values(DepthCase{pf32bit, 32, 1, 1}, DepthCase{pf24bit, 24, 1, 1},
                                         DepthCase{pf16bit, 16, 8, 4}, DepthCase{pf15bit, 15, 8, 8}),
                         [](const testing::TestParamInfo<DepthCase>& info) {
                             return std::to_string(info.param.bits) + "Bits";
                         });

struct RowsCase {
    TPixelFormat format;
    int bits;
};

class BitmapFileRows : public testing::TestWithParam<RowsCase> {
protected:
    void TearDown() override { fs::remove(path); }
    fs::path path = fs::temp_directory_path() / ("bitmap-rows-" + std::to_string(::getpid()) + ".bmp");
};

TEST_P(BitmapFileRows, ArePaddedWithZerosAndReadBackWithTheirColours)
{
    const RowsCase& c = GetParam();
    constexpr int kWidth = 5; // at every depth a row's pixels end before its four-byte boundary
    constexpr int kHeight = 3;
    // Colours every depth holds exactly (1 bit: black and white only).
    const std::vector<std::uint32_t> colours = c.bits == 1
                                                   ? std::vector<std::uint32_t>{0x000000, 0xFFFFFF}
                                                   : std::vector<std::uint32_t>{0x000000, 0xFFFFFF, 0xFF0000};
    const auto colourAt = [&](int x, int y) {
        return colours[static_cast<std::size_t>(x + 2 * y) % colours.size()];
    };
    TBitmap bitmap;
    bitmap.SetPixelFormat(c.format);
    bitmap.SetWidth(kWidth);
    bitmap.SetHeight(kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            bitmap.ScanLine(y)[x] = 0xFF000000u | colourAt(x, y);
        }
    }

    unsigned int infoSize = 0;
    unsigned int imageSize = 0;
    GetDIBSizes(bitmap.Handle(), infoSize, imageSize);
    const int fileBits = c.bits == 15 ? 16 : c.bits;
    const int stride = (kWidth * fileBits + 31) / 32 * 4;
    ASSERT_EQ(imageSize, static_cast<unsigned>(stride * kHeight));
    std::vector<unsigned char> info(infoSize, 0xFF); // what a fresh allocation may hold
    std::vector<unsigned char> rows(imageSize, 0xFF);
    ASSERT_TRUE(GetDIB(bitmap.Handle(), nullptr, info.data(), rows.data()));
    const int usedBits = kWidth * fileBits;
    for (int row = 0; row < kHeight; ++row) {
        for (int bit = usedBits; bit < stride * 8; ++bit) {
            const unsigned char byte = rows[static_cast<std::size_t>(row * stride + bit / 8)];
            EXPECT_EQ((byte >> (7 - bit % 8)) & 1, 0) << "padding bit " << bit << " of row " << row;
        }
    }

    bitmap.SaveToFile(path.c_str());
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> file{std::istreambuf_iterator<char>(in), {}};
    ASSERT_EQ(file.size(), 14u + infoSize + imageSize);
    EXPECT_EQ(std::vector<unsigned char>(file.begin() + 14, file.begin() + 14 + infoSize), info)
        << "the file holds GetDIB's header";
    EXPECT_EQ(std::vector<unsigned char>(file.begin() + 14 + infoSize, file.end()), rows)
        << "and GetDIB's rows, padding and all";

    // The toolkit widens 5 and 6 bits by shifting: full-on comes back as 0xF8 or 0xFC.
    const std::uint32_t held = c.bits == 15 ? 0xF8F8F8u : c.bits == 16 ? 0xF8FCF8u : 0xFFFFFFu;
    TBitmap read;
    read.LoadFromFile(path.c_str());
    ASSERT_EQ(read.Width(), kWidth);
    ASSERT_EQ(read.Height(), kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            EXPECT_EQ(read.ScanLine(y)[x] & 0xFFFFFFu, colourAt(x, y) & held) << "pixel " << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, BitmapFileRows,
                         testing::Values(RowsCase{pf1bit, 1}, RowsCase{pf4bit, 4}, RowsCase{pf8bit, 8},
                                         RowsCase{pf15bit, 15}, RowsCase{pf16bit, 16}, RowsCase{pf24bit, 24},
                                         RowsCase{pf32bit, 32}),
                         [](const testing::TestParamInfo<RowsCase>& info) {
                             return std::to_string(info.param.bits) + "Bits";
                         });

} // namespace

namespace {

// A picture of several megabytes goes to the file in blocks: every row still lands in its place,
// the last block partly filled. Each row's colour tells which row it is.
TEST(BitmapFileBlocks, EveryRowOfABigPictureLandsInItsPlace)
{
    const fs::path path =
        fs::temp_directory_path() / ("bitmap-blocks-" + std::to_string(::getpid()) + ".bmp");
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf32bit);
    bitmap.SetWidth(700);   // 2,800 bytes a row: 374 rows to a block of 1 MB
    bitmap.SetHeight(1000); // so three blocks, the last one partly filled
    auto colourOf = [](int row, int column) {
        return 0xFF000000u | static_cast<std::uint32_t>(row) << 8 | static_cast<std::uint32_t>(column % 256);
    };
    for (int row = 0; row < bitmap.Height(); ++row) {
        for (int column = 0; column < bitmap.Width(); ++column) {
            bitmap.ScanLine(row)[column] = colourOf(row, column);
        }
    }
    bitmap.SaveToFile(path.c_str());
    EXPECT_EQ(fs::file_size(path), 54u + 700u * 4u * 1000u);

    TBitmap read;
    read.LoadFromFile(path.c_str());
    fs::remove(path);
    ASSERT_EQ(read.Width(), 700);
    ASSERT_EQ(read.Height(), 1000);
    int wrongRows = 0;
    for (int row = 0; row < read.Height(); ++row) {
        for (int column = 0; column < read.Width(); ++column) {
            if ((read.ScanLine(row)[column] & 0xFFFFFFu) != (colourOf(row, column) & 0xFFFFFFu)) {
                ADD_FAILURE() << "row " << row << ", column " << column;
                ++wrongRows;
                break;
            }
        }
        if (wrongRows > 5) {
            break;
        }
    }
}

} // namespace
