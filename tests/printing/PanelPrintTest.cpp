// The panel printed end to end: its picture captured from the screen, placed by the print scale on
// one page of a CUPS queue of the test's own, and found on the rasterised page at the margins and
// the size the scale asks for, each quarter of it in its own colour and at its own corner; without
// a printer the printer's error reaches the caller.
#include "CupsScheduler.h"

#include "glpanel/OpenGLPanel.h"
#include "platform/winapi/HandleRegistry.h"

#include <GL/gl.h>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <ostream>

using namespace openglpanel::winapi;

namespace {

constexpr int kPanelWidth = 64;
constexpr int kPanelHeight = 48;

// The colours of the picture's quarters as red, green and blue: each channel differs from the
// others and from the same channel of every other quarter, and none is 0 or 255, so that a picture
// printed upside down, mirrored or with two channels swapped shows.
struct Quarter {
    const char* where;
    bool right, bottom;
    std::array<int, 3> rgb;
};
constexpr Quarter kQuarters[] = {
    {"top left", false, false, {200, 60, 120}},
    {"top right", true, false, {60, 170, 220}},
    {"bottom left", false, true, {230, 190, 40}},
    {"bottom right", true, true, {100, 25, 160}},
};

// Paints each quarter of the view in its colour.
class QuarteredPainter : public TObject {
public:
    void Paint(TObject*)
    {
        ++paints;
        glEnable(GL_SCISSOR_TEST);
        for (const Quarter& q : kQuarters) {
            // OpenGL counts rows from the bottom.
            glScissor(q.right ? kPanelWidth / 2 : 0, q.bottom ? 0 : kPanelHeight / 2, kPanelWidth / 2,
                      kPanelHeight / 2);
            glClearColor(q.rgb[0] / 255.0f, q.rgb[1] / 255.0f, q.rgb[2] / 255.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);
    }
    int paints = 0;
};

class PrintedForm : public TForm {
public:
    PrintedForm() : TForm(nullptr) { SetBounds(0, 0, 200, 150); }
};

// A 64 x 48 quartered panel on a shown form.
struct ShownPanel {
    ShownPanel()
    {
        panel = new TOpenGLPanel(&form);
        panel->OnPaint = TNotifyEvent(&painter, &QuarteredPainter::Paint);
        panel->SetBounds(8, 8, kPanelWidth, kPanelHeight);
        panel->SetParent(&form);
        form.Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
    }
    QuarteredPainter painter;
    PrintedForm form;
    TOpenGLPanel* panel = nullptr;
};

// Whether a printed pixel is the quarter's colour; the rasteriser's half-covered edge pixels,
// blended with the white paper, are none of them.
bool Shows(QRgb pixel, const std::array<int, 3>& rgb)
{
    return std::abs(qRed(pixel) - rgb[0]) <= 12 && std::abs(qGreen(pixel) - rgb[1]) <= 12 &&
           std::abs(qBlue(pixel) - rgb[2]) <= 12;
}

struct PrintCase {
    const char* what;
    TOpenGLPrintScale scale;
    int pixelsPerInch;
    // A printer that prints on the whole sheet, or the generic PDF printer, whose printable area
    // starts at (18, 36) points.
    bool wholeSheet = false;
};

std::ostream& operator<<(std::ostream& out, const PrintCase& c)
{
    return out << c.what;
}

class PanelPrint : public testing::TestWithParam<PrintCase> {};

TEST_P(PanelPrint, PutsThePictureAtTheMarginsAtTheSizeOfItsScale)
{
    const PrintCase& c = GetParam();
    CupsScheduler cups;
    const std::string output = c.wholeSheet ? cups.AddPdfQueue("Test", PpdSheet{0, 0, 0, 0, false}, 600)
                                            : cups.AddPdfQueue("Test", "PageSize=A4");
    cups.SetDefault("Test");
    ShownPanel shown;
    TOpenGLPanel& panel = *shown.panel;
    panel.SetOpenGLPrintScale(c.scale);
    panel.SetOpenGLPixelsPerInch(c.pixelsPerInch);
    HDC information = Printer()->Handle();
    const int dpi = GetDeviceCaps(information, LOGPIXELSX);
    const int horzRes = GetDeviceCaps(information, HORZRES);
    const int vertRes = GetDeviceCaps(information, VERTRES);

    panel.PrintOpenGLPanel();
    ASSERT_TRUE(cups.WaitForJobs()) << cups.LogTail();

    // The page in printer pixels, worked out from the page's figures.
    const int margin = static_cast<int>(dpi * 0.18);
    int width = kPanelWidth;
    int height = kPanelHeight;
    if (c.scale == pglPrintToFit) {
        const int across = horzRes - 2 * margin;
        const int down = vertRes - 2 * margin;
        ASSERT_GT(down, across) << "a portrait page: the width is filled";
        width = across;
        height = across / kPanelWidth * kPanelHeight;
    } else if (c.scale == pglProportional) {
        const double perInch = c.pixelsPerInch < 1 ? 96.0 : c.pixelsPerInch;
        width = static_cast<int>(kPanelWidth / perInch * dpi);
        height = static_cast<int>(kPanelHeight / perInch * dpi);
    }
    if (c.pixelsPerInch < 1 && c.scale == pglProportional) {
        EXPECT_EQ(panel.PixelsPerInch(), 96);
    }

    const std::string pdfInfo = CommandOutput("pdfinfo '" + output + "'");
    EXPECT_NE(pdfInfo.find("Pages:           1\n"), std::string::npos) << pdfInfo;
    const std::string raster = output + "-page";
    CommandOutput("pdftoppm -r 72 -singlefile '" + output + "' '" + raster + "'");
    const QImage sheet(QString::fromStdString(raster + ".ppm"));
    ASSERT_FALSE(sheet.isNull());
    const auto inPicture = [](QRgb pixel) {
        for (const Quarter& q : kQuarters) {
            if (Shows(pixel, q.rgb)) {
                return true;
            }
        }
        return false;
    };
    QRect inked;
    for (int y = 0; y < sheet.height(); ++y) {
        for (int x = 0; x < sheet.width(); ++x) {
            if (inPicture(sheet.pixel(x, y))) {
                inked |= QRect(x, y, 1, 1);
            }
        }
    }
    // At 72 dots per inch a point is a pixel.
    const double points = 72.0 / dpi;
    const QPointF printable = c.wholeSheet ? QPointF(0, 0) : QPointF(18, 36);
    EXPECT_NEAR(inked.left(), printable.x() + margin * points, 1.0);
    EXPECT_NEAR(inked.top(), printable.y() + margin * points, 1.0);
    // The rasteriser rounds both edges of a picture outward to whole pixels.
    EXPECT_NEAR(inked.width(), width * points, 2.0);
    EXPECT_NEAR(inked.height(), height * points, 2.0);
    // Each quarter where it was on the screen, in its own colour, at the middle of its part.
    for (const Quarter& q : kQuarters) {
        const QPoint middle(inked.left() + inked.width() * (q.right ? 3 : 1) / 4,
                            inked.top() + inked.height() * (q.bottom ? 3 : 1) / 4);
        const QRgb pixel = sheet.pixel(middle);
        EXPECT_TRUE(Shows(pixel, q.rgb)) << q.where << " at " << middle.x() << ", " << middle.y() << ": "
                                         << qRed(pixel) << ", " << qGreen(pixel) << ", " << qBlue(pixel);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, PanelPrint,
                         testing::Values(PrintCase{"none", pglNone, 96}, PrintCase{"fit", pglPrintToFit, 96},
                                         PrintCase{"proportional at 100", pglProportional, 100},
                                         PrintCase{"proportional at 0 reads 96", pglProportional, 0},
                                         PrintCase{"none on a whole sheet", pglNone, 96, true}));

TEST(PanelPrintFailure, WithoutAPrinterRaisesEPrinterLeavesNoDcAndThePanelPaints)
{
    CupsScheduler cups; // no queue at all
    ShownPanel shown;
    const size_t dcs = HandleRegistry::Instance().deviceContexts.All().size();
    EXPECT_THROW(shown.panel->PrintOpenGLPanel(), EPrinter);
    EXPECT_EQ(HandleRegistry::Instance().deviceContexts.All().size(), dcs);
    const int paints = shown.painter.paints;
    shown.panel->Paint(); // the panel still works
    EXPECT_EQ(shown.painter.paints, paints + 1);
}

} // namespace
