// The printer object against a CUPS scheduler of the test's own: a page printed end to end into a
// PDF file and rasterised, the page's capabilities from the queue's paper and resolution, the
// user's choice of printer, and the failures when there is no printer or no default one.
#include "CupsScheduler.h"

#include "platform/vcl/classes/Exceptions.h"
#include "platform/vcl/printers/Printers.h"
#include "platform/winapi/Dib.h"
#include "platform/winapi/Gdi.h"
#include "platform/winapi/HandleRegistry.h"

#include <QImage>
#include <QMarginsF>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <vector>

using namespace openglpanel::winapi;

namespace {

// The generic PDF printer's driver: 600 dots per inch; A4 is 595 x 842 points with the printable
// area 18 36 577 806, Letter 612 x 792 with 18 36 594 756 (left, bottom, right, top from the
// sheet's bottom left corner).
constexpr int kQueueResolution = 600;

CupsClientEnvironment* const cupsClient =
    static_cast<CupsClientEnvironment*>(testing::AddGlobalTestEnvironment(new CupsClientEnvironment));

double Pixels(double points, int resolution)
{
    return points * resolution / 72.0;
}

size_t LiveDeviceContexts()
{
    return HandleRegistry::Instance().deviceContexts.All().size();
}

// The printed file's first page rasterised at 72 dots per inch, where a pixel is a point.
QImage RasterisedSheet(const std::string& pdf)
{
    const std::string raster = pdf + "-page";
    CommandOutput("pdftoppm -r 72 -singlefile '" + pdf + "' '" + raster + "'");
    return QImage(QString::fromStdString(raster + ".ppm"));
}

// The box around every pixel that is not white.
QRect InkedBox(const QImage& sheet)
{
    QRect inked;
    for (int y = 0; y < sheet.height(); ++y) {
        for (int x = 0; x < sheet.width(); ++x) {
            if (sheet.pixel(x, y) != 0xFFFFFFFF) {
                inked |= QRect(x, y, 1, 1);
            }
        }
    }
    return inked;
}

// Raises nothing when it runs; the message of the EPrinter it raised otherwise.
std::string PrinterFailure(const std::function<void()>& action)
{
    try {
        action();
    } catch (const EPrinter& e) {
        return e.Message.c_str();
    }
    return "";
}

TEST(Printer, PrintsOnePageWithThePictureAtItsPlaceAndSize)
{
    CupsScheduler cups;
    const std::string output = cups.AddPdfQueue("Test", "PageSize=A4");
    cups.SetDefault("Test");
    const auto started = std::chrono::steady_clock::now();

    TPrinter printer;
    const int resolution = GetDeviceCaps(printer.Handle(), LOGPIXELSX);
    ASSERT_EQ(resolution, kQueueResolution);
    // Two rows of two pixels, bottom-up: red, green over blue, white.
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    const unsigned char bits[16] = {255, 0, 0, 255, 255, 255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0};
    const int margin = 108; // 0.18 inch
    printer.BeginDoc();
    EXPECT_TRUE(printer.Printing());
    HDC page = printer.Canvas()->Handle();
    EXPECT_EQ(GetDeviceCaps(page, LOGPIXELSX), kQueueResolution);
    EXPECT_EQ(
        StretchDIBits(page, margin, margin, 1200, 600, 0, 0, 2, 2, bits, &info, DIB_RGB_COLORS, SRCCOPY), 2);
    printer.EndDoc();
    EXPECT_FALSE(printer.Printing());
    ASSERT_TRUE(cups.WaitForJobs()) << cups.LogTail();
    ASSERT_TRUE(std::filesystem::exists(output)) << cups.LogTail();
    const auto elapsed = std::chrono::steady_clock::now() - started;
    std::printf(
        "printed and processed in %lld ms\n",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));

    const std::string pdfInfo = CommandOutput("pdfinfo '" + output + "'");
    EXPECT_NE(pdfInfo.find("Pages:           1\n"), std::string::npos) << pdfInfo;
    EXPECT_NE(pdfInfo.find("Page size:       595 x 842 pts (A4)"), std::string::npos) << pdfInfo;

    // At 72 dots per inch one pixel is one point: the picture's 1200 x 600 printer pixels are
    // 144 x 72 points, placed at the margin from the printable area's corner (18, 36).
    const QImage sheet = RasterisedSheet(output);
    ASSERT_FALSE(sheet.isNull());
    ASSERT_EQ(sheet.size(), QSize(595, 842));
    const QRect inked = InkedBox(sheet);
    const double left = 18 + margin * 72.0 / kQueueResolution;
    const double top = 36 + margin * 72.0 / kQueueResolution;
    // The white quarter of the picture leaves no ink: the inked box is the picture less it, so its
    // right and bottom edges still run the picture's full width and height.
    EXPECT_NEAR(inked.left(), left, 1.0);
    EXPECT_NEAR(inked.top(), top, 1.0);
    EXPECT_NEAR(inked.right() + 1, left + 144, 1.0);
    EXPECT_NEAR(inked.bottom() + 1, top + 72, 1.0);
    const auto at = [&](double dx, double dy) { return sheet.pixel(int(left + dx), int(top + dy)); };
    EXPECT_EQ(at(36, 18), 0xFFFF0000u) << "red at the top left";
    EXPECT_EQ(at(108, 18), 0xFF00FF00u) << "green at the top right";
    EXPECT_EQ(at(36, 54), 0xFF0000FFu) << "blue at the bottom left";
    EXPECT_EQ(at(108, 54), 0xFFFFFFFFu) << "white at the bottom right";
    EXPECT_EQ(at(71, 18), 0xFFFF0000u) << "no blending at the edge between two pixels";
    EXPECT_EQ(at(73, 18), 0xFF00FF00u) << "no blending at the edge between two pixels";
}

TEST(Printer, DescribesThePageOfTheQueuesPaperAndOrientationAtItsResolution)
{
    struct Case {
        const char* queue;
        const char* options;
        double sheetWidth, sheetHeight;         // points
        double printableWidth, printableHeight; // points
        int resolution = kQueueResolution;      // dots per inch
    };
    const Case cases[] = {
        {"A4", "PageSize=A4", 595, 842, 577 - 18, 806 - 36},
        {"Letter", "PageSize=Letter", 612, 792, 594 - 18, 756 - 36},
        // The driver turns a landscape page counter-clockwise onto the sheet (LandscapeOrientation
        // Plus90): the page's left and right margins are the sheet's bottom and top ones, 36 points,
        // its top and bottom margins the sheet's left and right ones, 18.
        {"A4Landscape", "PageSize=A4 orientation-requested-default=4", 842, 595, 842 - 72, 595 - 36},
        // Every orientation the queue can default to: the reverse ones are the same page turned the
        // other way round.
        {"A4Portrait", "PageSize=A4 orientation-requested-default=3", 595, 842, 577 - 18, 806 - 36},
        {"A4ReverseLandscape", "PageSize=A4 orientation-requested-default=5", 842, 595, 842 - 72, 595 - 36},
        {"A4ReversePortrait", "PageSize=A4 orientation-requested-default=6", 595, 842, 577 - 18, 806 - 36},
        // A queue whose default resolution is given in dots per centimetre: 118 of them are 300 dots
        // per inch (299.72, rounded).
        {"A4PerCentimetre", "PageSize=A4 printer-resolution-default=118dpcm", 595, 842, 577 - 18, 806 - 36,
         300},
    };
    CupsScheduler cups;
    for (const Case& c : cases) {
        cups.AddPdfQueue(c.queue, c.options);
    }
    for (const Case& c : cases) {
        cups.SetDefault(c.queue);
        TPrinter printer;
        HDC handle = printer.Handle();
        EXPECT_EQ(GetDeviceCaps(handle, LOGPIXELSX), c.resolution) << c.queue;
        EXPECT_EQ(GetDeviceCaps(handle, LOGPIXELSY), c.resolution) << c.queue;
        EXPECT_NEAR(GetDeviceCaps(handle, PHYSICALWIDTH), Pixels(c.sheetWidth, c.resolution), 1.0) << c.queue;
        EXPECT_NEAR(GetDeviceCaps(handle, PHYSICALHEIGHT), Pixels(c.sheetHeight, c.resolution), 1.0)
            << c.queue;
        EXPECT_NEAR(GetDeviceCaps(handle, HORZRES), Pixels(c.printableWidth, c.resolution), 1.0) << c.queue;
        EXPECT_NEAR(GetDeviceCaps(handle, VERTRES), Pixels(c.printableHeight, c.resolution), 1.0) << c.queue;
        EXPECT_EQ(printer.PageWidth(), GetDeviceCaps(handle, HORZRES)) << c.queue;
        EXPECT_EQ(printer.PageHeight(), GetDeviceCaps(handle, VERTRES)) << c.queue;
    }
}

TEST(Printer, PutsThePagesOriginAtTheCornerOfTheQueuesImageableArea)
{
    struct Case {
        const char* queue;
        PpdSheet sheet;
        int resolution;
        bool landscape;
        QMarginsF page; // the printable area's margins on the page in points: left, top, right, bottom
        QRect picture;  // where an inch by half an inch drawn at the page's origin lies on the sheet
    };
    // 18 points from the sheet's left edge, 24 from the top, 30 from the right, 36 from the bottom.
    const PpdSheet margins{18, 24, 30, 36, false};
    const PpdSheet clockwise{18, 24, 30, 36, true};
    const Case cases[] = {
        {"WholeSheet", {0, 0, 0, 0, false}, 600, false, {0, 0, 0, 0}, {0, 0, 72, 36}},
        {"Margins", margins, 300, false, {18, 24, 30, 36}, {18, 24, 72, 36}},
        // Turned counter-clockwise, the page's top runs along the sheet's left edge: its origin is
        // the imageable area's bottom left corner, and its x runs up the sheet.
        {"Landscape", margins, 300, true, {36, 18, 24, 30}, {18, 842 - 36 - 72, 36, 72}},
        // Turned clockwise, its top runs along the sheet's right edge: its origin is the top right
        // corner, and its x runs down the sheet.
        {"LandscapeClockwise", clockwise, 300, true, {24, 30, 36, 18}, {595 - 30 - 36, 24, 36, 72}},
    };
    CupsScheduler cups;
    std::vector<std::string> outputs;
    for (const Case& c : cases) {
        outputs.push_back(cups.AddPdfQueue(c.queue, c.sheet, c.resolution,
                                           c.landscape ? "orientation-requested-default=4" : ""));
    }
    // One red pixel (a bottom-up row of three bytes, padded to four).
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 1, 1, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    const unsigned char red[4] = {0, 0, 255, 0};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        cups.SetDefault(c.queue);
        const QSizeF sheet = c.landscape ? QSizeF(842, 595) : QSizeF(595, 842);
        const QSizeF printable(sheet.width() - c.page.left() - c.page.right(),
                               sheet.height() - c.page.top() - c.page.bottom());
        const auto pixels = [&](double points) { return points * c.resolution / 72.0; };
        // The information DC before the job, the job's DC during it.
        const auto expectPage = [&](HDC dc, const char* which) {
            EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), c.resolution) << c.queue << which;
            EXPECT_NEAR(GetDeviceCaps(dc, PHYSICALOFFSETX), pixels(c.page.left()), 1.0) << c.queue << which;
            EXPECT_NEAR(GetDeviceCaps(dc, PHYSICALOFFSETY), pixels(c.page.top()), 1.0) << c.queue << which;
            EXPECT_NEAR(GetDeviceCaps(dc, HORZRES), pixels(printable.width()), 1.0) << c.queue << which;
            EXPECT_NEAR(GetDeviceCaps(dc, VERTRES), pixels(printable.height()), 1.0) << c.queue << which;
            EXPECT_NEAR(GetDeviceCaps(dc, PHYSICALWIDTH), pixels(sheet.width()), 1.0) << c.queue << which;
            EXPECT_NEAR(GetDeviceCaps(dc, PHYSICALHEIGHT), pixels(sheet.height()), 1.0) << c.queue << which;
        };
        TPrinter printer;
        expectPage(printer.Handle(), "");
        printer.BeginDoc();
        HDC page = printer.Canvas()->Handle();
        expectPage(page, " while printing");
        StretchDIBits(page, 0, 0, c.resolution, c.resolution / 2, 0, 0, 1, 1, red, &info, DIB_RGB_COLORS,
                      SRCCOPY);
        printer.EndDoc();
        ASSERT_TRUE(cups.WaitForJobs()) << cups.LogTail();
        const QImage printed = RasterisedSheet(outputs[i]);
        ASSERT_EQ(printed.size(), QSize(595, 842)) << c.queue << ": the sheet upright";
        const QRect inked = InkedBox(printed);
        EXPECT_NEAR(inked.left(), c.picture.left(), 1.0) << c.queue;
        EXPECT_NEAR(inked.top(), c.picture.top(), 1.0) << c.queue;
        EXPECT_NEAR(inked.width(), c.picture.width(), 1.0) << c.queue;
        EXPECT_NEAR(inked.height(), c.picture.height(), 1.0) << c.queue;
    }
}

TEST(Printer, PrintsWhereTheUserChose)
{
    CupsScheduler cups;
    const std::string serverDefault = cups.AddPdfQueue("ServerDefault");
    const std::string chosen = cups.AddPdfQueue("Chosen");
    cups.SetDefault("ServerDefault");
    const auto printBlankPage = [] {
        TPrinter printer;
        printer.BeginDoc();
        printer.EndDoc();
    };

    setenv("PRINTER", "Chosen", 1);
    printBlankPage();
    unsetenv("PRINTER");
    ASSERT_TRUE(cups.WaitForJobs());
    EXPECT_TRUE(std::filesystem::exists(chosen)) << "PRINTER names the printer";
    EXPECT_FALSE(std::filesystem::exists(serverDefault));
    std::filesystem::remove(chosen);

    // lpoptions -d writes the user's default into ~/.cups/lpoptions (HOME is the test's own).
    CommandOutput("lpoptions -h '" + cups.Server() + "' -d Chosen >/dev/null 2>&1");
    printBlankPage();
    ASSERT_TRUE(cups.WaitForJobs());
    EXPECT_TRUE(std::filesystem::exists(chosen)) << "the user's lpoptions name the printer";
    EXPECT_FALSE(std::filesystem::exists(serverDefault));
    std::filesystem::remove(cupsClient->Folder() + "/.cups/lpoptions");
}

TEST(Printer, RaisesEPrinterAndKeepsNothingWithoutAPrinterOrADefaultOne)
{
    struct Case {
        const char* name;
        std::vector<const char*> queues;
        const char* serverOverride; // CUPS_SERVER pointing elsewhere, or null
        const char* message;
    };
    const Case cases[] = {
        {"no printer at all", {}, nullptr, "No printers are installed"},
        {"printers but no default",
         {"First", "Second"},
         nullptr,
         "There is no default printer currently selected"},
        {"a server that is not there", {}, "/nonexistent/cups.sock", "Cannot reach the CUPS server"},
    };
    for (const Case& c : cases) {
        CupsScheduler cups;
        for (const char* queue : c.queues) {
            cups.AddPdfQueue(queue);
        }
        if (c.serverOverride != nullptr) {
            setenv("CUPS_SERVER", c.serverOverride, 1); // put back when the scheduler stops
        }
        const size_t before = LiveDeviceContexts();
        TPrinter printer;
        const std::string failure = PrinterFailure([&] { printer.BeginDoc(); });
        EXPECT_NE(failure.find(c.message), std::string::npos) << c.name << ": " << failure;
        EXPECT_FALSE(printer.Printing()) << c.name;
        EXPECT_NE(PrinterFailure([&] { printer.Handle(); }).find(c.message), std::string::npos) << c.name;
        EXPECT_EQ(LiveDeviceContexts(), before) << c.name << ": no DC left behind";
        EXPECT_NE(PrinterFailure([&] { printer.EndDoc(); }).find("not currently printing"), std::string::npos)
            << c.name;
    }
}

// Run by Printing.WithoutTheCupsLibrary, where a file that is no library comes first in the search
// for libcups: the printer says why it cannot print, on every try, and keeps nothing.
TEST(PrinterWithoutCups, RaisesEPrinterNamingTheLibraryAndKeepsNothing)
{
    if (std::getenv("BATEAU_TEST_BROKEN_CUPS") == nullptr) {
        GTEST_SKIP() << "run by Printing.WithoutTheCupsLibrary";
    }
    const size_t before = LiveDeviceContexts();
    TPrinter printer;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::string failure = PrinterFailure([&] { printer.BeginDoc(); });
        EXPECT_NE(failure.find("Cannot load the CUPS library"), std::string::npos) << failure;
        EXPECT_NE(failure.find("libcups.so.2"), std::string::npos) << failure;
        EXPECT_FALSE(printer.Printing());
    }
    EXPECT_NE(PrinterFailure([&] { printer.Handle(); }).find("Cannot load the CUPS library"),
              std::string::npos);
    EXPECT_EQ(LiveDeviceContexts(), before) << "no DC left behind";
}

TEST(Printer, RefusesASecondJobWhileOneIsOpenAndGivesItsDcBackAtTheEnd)
{
    CupsScheduler cups;
    cups.AddPdfQueue("Test");
    cups.SetDefault("Test");
    const size_t before = LiveDeviceContexts();
    {
        TPrinter printer;
        printer.BeginDoc();
        HDC page = printer.Canvas()->Handle();
        EXPECT_EQ(printer.Handle(), page) << "while printing the printer's handle is the page's DC";
        EXPECT_NE(PrinterFailure([&] { printer.BeginDoc(); }).find("Printing in progress"),
                  std::string::npos);
        printer.EndDoc();
        EXPECT_EQ(GetDeviceCaps(page, LOGPIXELSX), 0) << "the job's DC is gone after EndDoc";
        EXPECT_EQ(LiveDeviceContexts(), before);
        EXPECT_EQ(GetDeviceCaps(printer.Handle(), LOGPIXELSX), kQueueResolution) << "an information DC again";
    }
    EXPECT_EQ(LiveDeviceContexts(), before) << "the printer gives its DCs back when it goes";
    EXPECT_TRUE(cups.WaitForJobs());
}

TEST(Printer, RaisesEPrinterFromEndDocWhenTheQueueRefusesTheJob)
{
    CupsScheduler cups;
    const std::string output = cups.AddPdfQueue("Test");
    cups.SetDefault("Test");
    const size_t before = LiveDeviceContexts();
    TPrinter printer;
    printer.BeginDoc();
    CommandOutput("cupsreject -h '" + cups.Server() + "' Test 2>&1");
    const std::string failure = PrinterFailure([&] { printer.EndDoc(); });
    EXPECT_NE(failure.find("The print job on Test failed"), std::string::npos) << failure;
    EXPECT_FALSE(printer.Printing());
    EXPECT_EQ(LiveDeviceContexts(), before);
    EXPECT_TRUE(cups.WaitForJobs());
    EXPECT_FALSE(std::filesystem::exists(output));
}

TEST(Printer, TheProcessHasOnePrinterObject)
{
    EXPECT_NE(Printer(), nullptr);
    EXPECT_EQ(Printer(), Printer());
    EXPECT_FALSE(Printer()->Printing());
}

} // namespace
