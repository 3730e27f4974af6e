// The printed page behind a page DC, without a printer: DIBs of every depth read into images, and
// StretchDIBits through the GDI call onto a page painted into an image, pixel by pixel.
#include "platform/vcl/printers/PrinterPage.h"
#include "platform/vcl/graphics/DibImage.h"
#include "platform/winapi/ClassLibraryBridge.h"
#include "platform/winapi/Gdi.h"
#include "platform/winapi/LastError.h"

#include <QImage>
#include <QPageLayout>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace openglpanel::vcl;

using namespace openglpanel::winapi;

namespace {

constexpr QRgb kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

// A DIB: the header, the colour table or masks after it, and the pixel rows.
struct Dib {
    std::vector<unsigned char> header = std::vector<unsigned char>(sizeof(BITMAPINFOHEADER));
    std::vector<unsigned char> bits;

    Dib(int width, int height, int bitCount, DWORD compression = BI_RGB)
    {
        BITMAPINFOHEADER h{};
        h.biSize = sizeof h;
        h.biWidth = width;
        h.biHeight = height;
        h.biPlanes = 1;
        h.biBitCount = static_cast<WORD>(bitCount);
        h.biCompression = compression;
        std::memcpy(header.data(), &h, sizeof h);
    }
    BITMAPINFOHEADER& Header() { return *reinterpret_cast<BITMAPINFOHEADER*>(header.data()); }
    void AddDword(DWORD value)
    {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        header.insert(header.end(), bytes, bytes + 4);
    }
    const BITMAPINFO& Info() const { return *reinterpret_cast<const BITMAPINFO*>(header.data()); }
};

// Two rows of two pixels, as memory holds them: the first row in memory is the bottom one of a
// bottom-up DIB. Every format below shows red, green over blue, white.
struct FormatCase {
    const char* name;
    Dib dib;
};

std::vector<FormatCase> FormatCases()
{
    std::vector<FormatCase> cases;
    { // 24 bits, bottom-up: rows padded to 8 bytes, BGR
        Dib dib(2, 2, 24);
        dib.bits = {255, 0, 0, 255, 255, 255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0};
        cases.push_back({"24 bits bottom-up", dib});
    }
    { // 32 bits, top-down
        Dib dib(2, -2, 32);
        dib.bits = {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0};
        cases.push_back({"32 bits top-down", dib});
    }
    { // 16 bits 5-6-5 bit fields, bottom-up
        Dib dib(2, 2, 16, BI_BITFIELDS);
        dib.AddDword(0xF800), dib.AddDword(0x07E0), dib.AddDword(0x001F);
        dib.bits = {0x1F, 0x00, 0xFF, 0xFF, 0x00, 0xF8, 0xE0, 0x07};
        cases.push_back({"16 bits 5-6-5", dib});
    }
    { // 16 bits 5-5-5 without masks, top-down
        Dib dib(2, -2, 16);
        dib.bits = {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0xFF, 0x7F};
        cases.push_back({"16 bits 5-5-5", dib});
    }
    { // 8 bits with a colour table of four entries, bottom-up
        Dib dib(2, 2, 8);
        dib.Header().biClrUsed = 4;
        for (DWORD rgb : {0x0000FFu, 0x00FF00u, 0xFF0000u, 0xFFFFFFu}) {
            dib.AddDword(rgb); // an RGBQUAD read as a little-endian DWORD is 0x00RRGGBB
        }
        dib.bits = {0, 3, 0, 0, 2, 1, 0, 0}; // blue, white; red, green
        cases.push_back({"8 bits with a colour table", dib});
    }
    return cases;
}

TEST(DibImage, ReadsEveryDepthWithTheTopRowFirst)
{
    for (const FormatCase& c : FormatCases()) {
        const QImage image = DibToImage(c.dib.Info(), c.dib.bits.data(), DIB_RGB_COLORS);
        ASSERT_EQ(image.size(), QSize(2, 2)) << c.name;
        EXPECT_EQ(image.pixel(0, 0), kRed) << c.name;
        EXPECT_EQ(image.pixel(1, 0), kGreen) << c.name;
        EXPECT_EQ(image.pixel(0, 1), kBlue) << c.name;
        EXPECT_EQ(image.pixel(1, 1), kWhite) << c.name;
    }
}

TEST(DibImage, RefusesWhatItCannotRead)
{
    struct Case {
        const char* name;
        void (*spoil)(BITMAPINFOHEADER&);
        UINT usage;
    };
    const Case cases[] = {
        {"short header", [](BITMAPINFOHEADER& h) { h.biSize = 12; }, DIB_RGB_COLORS},
        {"no width", [](BITMAPINFOHEADER& h) { h.biWidth = 0; }, DIB_RGB_COLORS},
        {"no height", [](BITMAPINFOHEADER& h) { h.biHeight = 0; }, DIB_RGB_COLORS},
        {"two planes", [](BITMAPINFOHEADER& h) { h.biPlanes = 2; }, DIB_RGB_COLORS},
        {"run-length encoded", [](BITMAPINFOHEADER& h) { h.biCompression = BI_RLE8; }, DIB_RGB_COLORS},
        {"12 bits", [](BITMAPINFOHEADER& h) { h.biBitCount = 12; }, DIB_RGB_COLORS},
        {"palette indices", [](BITMAPINFOHEADER&) {}, DIB_PAL_COLORS},
    };
    for (const Case& c : cases) {
        Dib dib = FormatCases()[0].dib;
        c.spoil(dib.Header());
        EXPECT_TRUE(DibToImage(dib.Info(), dib.bits.data(), c.usage).isNull()) << c.name;
    }
    Dib overlapping(2, 2, 16, BI_BITFIELDS);
    overlapping.AddDword(0xFF00), overlapping.AddDword(0x0FF0), overlapping.AddDword(0x000F);
    overlapping.bits.resize(8);
    EXPECT_TRUE(DibToImage(overlapping.Info(), overlapping.bits.data(), DIB_RGB_COLORS).isNull());
}

TEST(PrinterCapabilities, DescribeThePrintableAreaAndTheSheetInPrinterPixels)
{
    // A4 (595 x 842 points) with margins of 18 points left and right, 36 at the top and bottom.
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 36, 18, 36),
                             QPageLayout::Point);
    const PrinterCapabilities caps(600, layout);
    EXPECT_EQ(caps.DeviceCaps(LOGPIXELSX), 600);
    EXPECT_EQ(caps.DeviceCaps(LOGPIXELSY), 600);
    EXPECT_NEAR(caps.DeviceCaps(PHYSICALWIDTH), 595 / 72.0 * 600, 1.0);
    EXPECT_NEAR(caps.DeviceCaps(PHYSICALHEIGHT), 842 / 72.0 * 600, 1.0);
    EXPECT_EQ(caps.DeviceCaps(PHYSICALOFFSETX), 150);
    EXPECT_EQ(caps.DeviceCaps(PHYSICALOFFSETY), 300);
    EXPECT_EQ(caps.DeviceCaps(HORZRES), caps.DeviceCaps(PHYSICALWIDTH) - 300);
    EXPECT_EQ(caps.DeviceCaps(VERTRES), caps.DeviceCaps(PHYSICALHEIGHT) - 600);
    EXPECT_EQ(caps.DeviceCaps(HORZSIZE), 210 - 13) << "millimetres of the printable area";
    EXPECT_EQ(caps.DeviceCaps(BITSPIXEL), 24);
    EXPECT_EQ(caps.DeviceCaps(PLANES), 1);
    EXPECT_EQ(caps.DeviceCaps(12345), 0);
}

// A page painted into a white image, reached through a page DC as the panel reaches the printer's.
class PageOnImage : public testing::Test {
protected:
    void SetUp() override
    {
        sheet.fill(Qt::white);
        painter.begin(&sheet);
        dc = CreatePageDC(page);
    }
    void TearDown() override
    {
        DeletePageDC(dc);
        painter.end();
    }
    int Stretch(int x, int y, int w, int h, int xs, int ys, int ws, int hs, const Dib& dib,
                DWORD rop = SRCCOPY)
    {
        return StretchDIBits(dc, x, y, w, h, xs, ys, ws, hs, dib.bits.data(), &dib.Info(), DIB_RGB_COLORS,
                             rop);
    }

    QImage sheet{200, 100, QImage::Format_RGB32};
    QPainter painter;
    PrinterPage page{300, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()), painter};
    HDC dc = nullptr;
};

TEST_F(PageOnImage, StretchesTheBitmapOntoItsRectangleWithoutSmoothing)
{
    for (const FormatCase& c : FormatCases()) {
        sheet.fill(Qt::white);
        EXPECT_EQ(Stretch(10, 20, 40, 20, 0, 0, 2, 2, c.dib), 2) << c.name << ": scan lines drawn";
        // Each source pixel becomes a 20 x 10 block, with hard edges between blocks.
        EXPECT_EQ(sheet.pixel(10, 20), kRed) << c.name;
        EXPECT_EQ(sheet.pixel(29, 29), kRed) << c.name;
        EXPECT_EQ(sheet.pixel(30, 29), kGreen) << c.name;
        EXPECT_EQ(sheet.pixel(29, 30), kBlue) << c.name;
        EXPECT_EQ(sheet.pixel(49, 39), kWhite) << c.name;
        EXPECT_EQ(sheet.pixel(9, 20), kWhite) << c.name << ": nothing left of the rectangle";
        EXPECT_EQ(sheet.pixel(10, 19), kWhite) << c.name << ": nothing above it";
        EXPECT_EQ(sheet.pixel(50, 30), kWhite) << c.name << ": nothing right of it";
    }
}

TEST_F(PageOnImage, MirrorsOnNegativeExtentsAndCountsSourceRowsFromTheBottomOfABottomUpDib)
{
    const Dib bottomUp = FormatCases()[0].dib;
    Stretch(49, 20, -40, 20, 0, 0, 2, 2, bottomUp); // covers x 9..48, mirrored
    EXPECT_EQ(sheet.pixel(9, 20), kGreen);
    EXPECT_EQ(sheet.pixel(48, 20), kRed);
    EXPECT_EQ(sheet.pixel(48, 39), kBlue);
    EXPECT_EQ(sheet.pixel(49, 20), kWhite);

    sheet.fill(Qt::black);
    // Source (1, 0) of a bottom-up DIB is the right pixel of its bottom row.
    EXPECT_EQ(Stretch(100, 50, 10, 10, 1, 0, 1, 1, bottomUp), 1);
    EXPECT_EQ(sheet.pixel(105, 55), kWhite) << "the bottom-right pixel is white";
    Stretch(100, 50, 10, 10, 0, 1, 1, 1, bottomUp);
    EXPECT_EQ(sheet.pixel(105, 55), kRed) << "source row 1 of a bottom-up DIB is its top row";
}

TEST_F(PageOnImage, RefusesOtherRasterOperationsAndUnreadableBitmaps)
{
    const Dib dib = FormatCases()[0].dib;
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(Stretch(0, 0, 10, 10, 0, 0, 2, 2, dib, 0x00EE0086 /* SRCPAINT */), 0);
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
    Dib bad = dib;
    bad.Header().biBitCount = 7;
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(Stretch(0, 0, 10, 10, 0, 0, 2, 2, bad), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(sheet.pixel(5, 5), kWhite) << "nothing drawn";
}

TEST(PrinterCapabilities, AnInformationContextDrawsNothing)
{
    PrinterCapabilities caps(300, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    HDC dc = CreatePageDC(caps);
    const Dib dib = FormatCases()[0].dib;
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
    EXPECT_EQ(
        StretchDIBits(dc, 0, 0, 2, 2, 0, 0, 2, 2, dib.bits.data(), &dib.Info(), DIB_RGB_COLORS, SRCCOPY), 0);
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
    DeletePageDC(dc);
}

} // namespace
