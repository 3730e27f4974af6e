/*
 * Checks TOpenGLPanel::LoadBMPTexture against BMP files built in memory with BmpFile. Each file is
 * written to a per-process temporary folder and read back through the fixture's panel. Decoded
 * data must be the picture's rows from the bottom up: RGB, or RGBA with alpha 255, with no padding
 * between rows. This must hold for every header size, bit depth and compression tried. Malformed
 * files must give null, and no test may raise a message box.
 */
#include "BmpBytes.h"
#include "PanelFixture.h"

#include <unistd.h>

#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;

// Colours are written 0xRRGGBB. The order of kSixColours is also the palette index order, so in
// the paletted variants index 3 is white, 4 black and 5 gray.
constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF,
                        kBlack = 0x000000, kGray = 0x808080, kYellow = 0xFFFF00;
const std::vector<std::uint32_t> kSixColours = {kRed, kGreen, kBlue, kWhite, kBlack, kGray};

class BitmapTextureTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        panel = new TOpenGLPanel(form);
        // The folder name carries the process id, so test processes running at once don't share
        // picture.bmp.
        dir = fs::temp_directory_path() / ("bitmap-texture-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override
    {
        // Deletes the folder and every file written in it before the base teardown runs.
        fs::remove_all(dir);
        PanelTest::TearDown();
    }
    // Every call writes to the same path, overwriting the previous file. The unique_ptr owns the
    // returned texture; null means the loader refused the file.
    std::unique_ptr<BMPTexture> Load(const Bytes& file, bool alpha = false)
    {
        const std::string path = (dir / "picture.bmp").string();
        WriteFile(path, file);
        return std::unique_ptr<BMPTexture>(panel->LoadBMPTexture(path.c_str(), alpha));
    }
    TOpenGLPanel* panel = nullptr;
    fs::path dir;
};

// The texture bytes of a picture given top row first: rows from the bottom up, RGB.
Bytes TextureBytes(const std::vector<std::vector<std::uint32_t>>& rowsTopFirst)
{
    // Walks the rows in reverse so the bottom row comes first, then splits each 0xRRGGBB into red,
    // green and blue bytes with no padding. For example, {{kRed}, {kBlack}} gives 0 0 0 255 0 0.
    Bytes out;
    for (auto row = rowsTopFirst.rbegin(); row != rowsTopFirst.rend(); ++row) {
        for (std::uint32_t c : *row) {
            out.push_back(static_cast<std::uint8_t>(c >> 16));
            out.push_back(static_cast<std::uint8_t>(c >> 8));
            out.push_back(static_cast<std::uint8_t>(c));
        }
    }
    return out;
}

TEST_F(BitmapTextureTest, TheRedTopLeftCornerLandsInTheTopRowOfTheTexture)
{
    // 2 x 2, 24 bits: bottom row black, top row red then black; rows padded to 8 bytes.
    const Bytes pixels = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0};
    // In the file, red's 255 is byte 10, the third byte of the second stored row (order B, G, R).
    // In the texture it must land at byte 6, the first byte of the second row.
    const Bytes file = BmpFile({.width = 2, .height = 2, .bitCount = 24}, pixels);

    auto rgb = Load(file, false);
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(rgb->Components, 3);
    EXPECT_EQ(rgb->Width, 2);
    EXPECT_EQ(rgb->Height, 2);
    EXPECT_EQ(rgb->Format, static_cast<std::uint32_t>(GL_RGB));
    EXPECT_EQ(rgb->Type, static_cast<std::uint32_t>(GL_UNSIGNED_BYTE));
    // 12 bytes: the bottom row's two black pixels, then red and black, with no padding between
    // rows.
    EXPECT_EQ(Bytes(rgb->Data, rgb->Data + 12), (Bytes{0, 0, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0}));

    auto rgba = Load(file, true);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->Components, 4);
    EXPECT_EQ(rgba->Format, static_cast<std::uint32_t>(GL_RGBA));
    // With alpha, each pixel gains a fourth byte of 255.
    EXPECT_EQ(Bytes(rgba->Data, rgba->Data + 16),
              (Bytes{0, 0, 0, 255, 0, 0, 0, 255, 255, 0, 0, 255, 0, 0, 0, 255}));
    // No message box may have been shown by either load.
    EXPECT_TRUE(Boxes().empty());
}

// Rows of 9 pixels, 27 bytes padded to 28 in the file: every pixel has its own colour, so a byte out
// of place, a row's padding copied or a pixel from the wrong row shows.
TEST_F(BitmapTextureTest, WideRowsKeepEveryByteInPlace)
{
    constexpr int kWidth = 9;
    constexpr int kHeight = 3;
    std::vector<std::vector<std::uint32_t>> picture(kHeight);
    Bytes pixels; // rows from the bottom up, blue, green, red, each padded to 28 bytes
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Red 0x10 * (x + 1), green 0x40 * y + 1 and blue x * 25 + y make every pixel
            // different; for example, x=2, y=1 gives 0x30, 0x41, 51.
            picture[y].push_back(
                static_cast<std::uint32_t>(0x10 * (x + 1) << 16 | (0x40 * y + 1) << 8 | (x * 25 + y)));
        }
    }
    // File rows go from the bottom row, y = kHeight - 1, upward, each pixel stored blue, green,
    // red.
    for (int y = kHeight - 1; y >= 0; --y) {
        for (std::uint32_t c : picture[y]) {
            pixels.insert(pixels.end(), {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8),
                                         static_cast<std::uint8_t>(c >> 16)});
        }
        // One zero byte pads each 27-byte row to 28.
        pixels.push_back(0);
    }
    const Bytes file = BmpFile({.width = kWidth, .height = kHeight, .bitCount = 24}, pixels);
    const Bytes rgb = TextureBytes(picture);

    auto texture = Load(file, false);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(Bytes(texture->Data, texture->Data + rgb.size()), rgb);

    auto withAlpha = Load(file, true);
    ASSERT_NE(withAlpha, nullptr);
    Bytes rgba;
    // The expected RGBA is built from the RGB bytes with 255 appended to each triple.
    for (std::size_t i = 0; i < rgb.size(); i += 3) {
        rgba.insert(rgba.end(), {rgb[i], rgb[i + 1], rgb[i + 2], 255});
    }
    EXPECT_EQ(Bytes(withAlpha->Data, withAlpha->Data + rgba.size()), rgba);
}

// One test file: its header, its pixel bytes as stored, and the picture they must decode to.
struct Variant {
    const char* name;
    BmpHeader header;
    Bytes pixels;
    std::vector<std::vector<std::uint32_t>> picture; // top row first
};

// The same kind of 3 x 2 picture in every form a BMP file can take; each file's bytes are written
// out by hand, rows from the bottom up unless the height is negative, each padded to 4 bytes.
std::vector<Variant> Variants()
{
    // Top row red, green, blue; bottom row white, black, gray.
    const std::vector<std::vector<std::uint32_t>> six = {{kRed, kGreen, kBlue}, {kWhite, kBlack, kGray}};
    // Colours that 5-bit channels hold exactly (each channel v << 3).
    const std::vector<std::vector<std::uint32_t>> six555 = {{0xF80000, 0x00F800, 0x0000F8},
                                                            {0xF8F8F8, kBlack, kGray}};
    // In 5-6-5, green has six bits, so full green is 0xFC and white is 0xF8FCF8.
    const std::vector<std::vector<std::uint32_t>> six565 = {{0xF80000, 0x00FC00, 0x0000F8},
                                                            {0xF8FCF8, kBlack, kGray}};
    // Stored bottom row first: white, black, gray as B, G, R, then 3 padding bytes to reach 12;
    // then the top row, red, green, blue.
    const Bytes bgr24 = {255, 255, 255, 0, 0,   0, 128, 128, 128, 0, 0, 0,
                         0,   0,   255, 0, 255, 0, 255, 0,   0,   0, 0, 0};
    const Bytes bgr24TopDown = {0,   0,   255, 0, 255, 0, 255, 0,   0,   0, 0, 0,
                                255, 255, 255, 0, 0,   0, 128, 128, 128, 0, 0, 0};
    std::vector<std::uint32_t> fullTable = kSixColours;
    // Padded to 256 entries with black for the OS/2 variant.
    fullTable.resize(256, kBlack);
    // Little-endian 16-bit words. The bottom row is 0xFFFF, 0x0000, 0x8410 (white, black, gray)
    // plus 2 bytes of padding; the top row is 0xF800, 0x07E0, 0x001F plus 2 more. Each 6-byte row
    // is padded to 8.
    const Bytes words565 = {0xFF, 0xFF, 0, 0, 0x10, 0x84, 0, 0, 0x00, 0xF8, 0xE0, 0x07, 0x1F, 0, 0, 0};
    // In the RLE8 case, 0 3 opens an absolute run of indices 3 4 5 plus a pad byte to an even
    // length, and 0 0 ends the line. Then 1 0, 1 1 and 1 2 are runs of one pixel each, and 0 0 0 1
    // ends the line and then the picture. In the 1-bit case, 0x20 reads as bits 0 0 1: blue, blue,
    // yellow.
    return {
        {"24 bits", {.width = 3, .height = 2, .bitCount = 24}, bgr24, six},
        {"24 bits top-down", {.width = 3, .height = -2, .bitCount = 24}, bgr24TopDown, six},
        {"32 bits, fourth byte ignored",
         {.width = 3, .height = 2, .bitCount = 32},
         {255, 255, 255, 0x7F, 0, 0, 0, 0, 128, 128, 128, 0, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 9},
         six},
        {"8 bits paletted",
         {.width = 3, .height = 2, .bitCount = 8, .palette = kSixColours},
         {3, 4, 5, 0, 0, 1, 2, 0},
         six},
        {"4 bits paletted",
         {.width = 3, .height = 2, .bitCount = 4, .palette = kSixColours},
         {0x34, 0x50, 0, 0, 0x01, 0x20, 0, 0},
         six},
        {"1 bit",
         {.width = 3, .height = 2, .bitCount = 1, .palette = {kBlue, kYellow}},
         {0x20, 0, 0, 0, 0xA0, 0, 0, 0},
         {{kYellow, kBlue, kYellow}, {kBlue, kBlue, kYellow}}},
        {"RLE8: an absolute run, then single runs",
         {.width = 3, .height = 2, .bitCount = 8, .compression = 1, .palette = kSixColours},
         {0, 3, 3, 4, 5, 0, 0, 0, 1, 0, 1, 1, 1, 2, 0, 0, 0, 1},
         six},
        {"RLE4: an absolute run, then a run of two alternating and one",
         {.width = 3, .height = 2, .bitCount = 4, .compression = 2, .palette = kSixColours},
         {0, 3, 0x34, 0x50, 0, 0, 2, 0x01, 1, 0x20, 0, 0, 0, 1},
         six},
        {"16 bits 5-5-5",
         {.width = 3, .height = 2, .bitCount = 16},
         {0xFF, 0x7F, 0, 0, 0x10, 0x42, 0, 0, 0x00, 0x7C, 0xE0, 0x03, 0x1F, 0, 0, 0},
         six555},
        {"16 bits 5-6-5 bit fields",
         {.width = 3, .height = 2, .bitCount = 16, .compression = 3, .masks = {0xF800, 0x07E0, 0x001F}},
         words565,
         six565},
        {"OS/2 header, 8 bits (its colour table always has every entry)",
         {.headerSize = 12, .width = 3, .height = 2, .bitCount = 8, .palette = fullTable},
         {3, 4, 5, 0, 0, 1, 2, 0},
         six},
        {"V4 header, 16 bits 5-6-5",
         {.headerSize = 108,
          .width = 3,
          .height = 2,
          .bitCount = 16,
          .compression = 3,
          .masks = {0xF800, 0x07E0, 0x001F}},
         words565,
         six565},
        {"V5 header, 32 bits with an alpha mask: colours kept whatever the alpha",
         {.headerSize = 124,
          .width = 3,
          .height = 2,
          .bitCount = 32,
          .compression = 3,
          .masks = {0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000}},
         {255, 255, 255, 0, 0, 0, 0, 0x80, 128, 128, 128, 255, 0, 0, 255, 0x80, 0, 255, 0, 0, 255, 0, 0, 255},
         six},
    };
}

// Each variant is decoded twice, plain and with alpha, and the RGBA pixels must equal the RGB ones
// plus 255. So even the V5 file's alpha bytes of 0, 0x80 and 255 never reach the texture.
TEST_F(BitmapTextureTest, EveryKindOfBmpFileGivesThePicturesBytes)
{
    for (const Variant& v : Variants()) {
        SCOPED_TRACE(v.name);
        auto texture = Load(BmpFile(v.header, v.pixels));
        ASSERT_NE(texture, nullptr);
        ASSERT_EQ(texture->Width, 3);
        ASSERT_EQ(texture->Height, 2);
        // Rows of 9 bytes, one after the other.
        EXPECT_EQ(Bytes(texture->Data, texture->Data + 18), TextureBytes(v.picture));

        auto withAlpha = Load(BmpFile(v.header, v.pixels), true);
        ASSERT_NE(withAlpha, nullptr);
        // For each of the six pixels, the fourth byte is 255 and the first three match the RGB
        // texture's pixel.
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(withAlpha->Data[4 * i + 3], 255);
            EXPECT_EQ(Bytes(withAlpha->Data + 4 * i, withAlpha->Data + 4 * i + 3),
                      Bytes(texture->Data + 3 * i, texture->Data + 3 * i + 3));
        }
    }
}

// The missing-file case calls the panel directly, because Load would first write the file.
TEST_F(BitmapTextureTest, FilesThatAreNotBitmapsGiveNullAndNoMessage)
{
    EXPECT_EQ(panel->LoadBMPTexture((dir / "missing.bmp").string().c_str(), false), nullptr);

    const std::string text = "This is not a picture.\n";
    // A valid 3 x 2 24-bit file of 54 + 24 bytes, which the cut cases truncate.
    const Bytes header = BmpFile({.width = 3, .height = 2, .bitCount = 24}, Bytes(24, 0));
    Bytes hugeByPalette = BmpFile({.width = 3, .height = 2, .bitCount = 8}, Bytes(8, 0));
    // A 12-byte header and 1 pixel per row: 3 bytes padded to 4, so 8 pixel bytes. Cutting 6
    // leaves 2, less than one row.
    const Bytes os2 = BmpFile({.headerSize = 12, .width = 1, .height = 2, .bitCount = 24}, Bytes(8, 0));
    const Bytes topDown = BmpFile({.width = 3, .height = -2, .bitCount = 24}, Bytes(24, 0));
    // Bytes 46 to 48 are the low three bytes of biClrUsed (14-byte file header plus offset 32 in
    // the info header), claiming 16777215 colours.
    hugeByPalette[46] = 0xFF; // biClrUsed past the end of the file
    hugeByPalette[47] = 0xFF;
    hugeByPalette[48] = 0xFF;
    const std::vector<std::pair<const char*, Bytes>> broken = {
        {"text", Bytes(text.begin(), text.end())},
        {"empty", {}},
        {"cut in the file header", Bytes(header.begin(), header.begin() + 10)},
        {"cut in the info header", Bytes(header.begin(), header.begin() + 30)},
        {"zero width", BmpFile({.width = 0, .height = 2, .bitCount = 24}, Bytes(24, 0))},
        {"negative width", BmpFile({.width = -3, .height = 2, .bitCount = 24}, Bytes(24, 0))},
        {"zero height", BmpFile({.width = 3, .height = 0, .bitCount = 24}, Bytes(24, 0))},
        {"a picture bigger than the reader allows",
         BmpFile({.width = 60000, .height = 60000, .bitCount = 24}, Bytes(24, 0))},
        {"a depth that does not exist", BmpFile({.width = 3, .height = 2, .bitCount = 7}, Bytes(24, 0))},
        {"an unknown compression",
         BmpFile({.width = 3, .height = 2, .bitCount = 24, .compression = 9}, Bytes(24, 0))},
        {"a colour table longer than the file", hugeByPalette},
        {"the last row cut short", Bytes(header.begin(), header.end() - 1)},
        {"a bit-field picture cut after its first row",
         BmpFile({.headerSize = 124,
                  .width = 3,
                  .height = 2,
                  .bitCount = 32,
                  .compression = 3,
                  .masks = {0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000}},
                 Bytes(12, 0))},
        {"an OS/2 picture without its rows", Bytes(os2.begin(), os2.end() - 6)},
        // Rows from the top down: the header's height is negative, the rows it declares as many.
        {"a top-down picture with its last row cut short", Bytes(topDown.begin(), topDown.end() - 1)},
        {"a top-down bit-field picture cut after its first row",
         BmpFile({.headerSize = 124,
                  .width = 3,
                  .height = -2,
                  .bitCount = 32,
                  .compression = 3,
                  .masks = {0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000}},
                 Bytes(12, 0))},
    };
    for (const auto& [name, bytes] : broken) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Load(bytes), nullptr);
    }
    EXPECT_TRUE(Boxes().empty());
}

} // namespace
