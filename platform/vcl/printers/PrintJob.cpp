// The print job over QPrinter: the toolkit writes the page as PDF and hands it to CUPS when the
// painting ends.
#include "platform/vcl/printers/PrintJob.h"

#include "platform/vcl/classes/Exceptions.h"
#include "platform/vcl/printers/CupsDefaultPrinter.h"
#include "platform/vcl/printers/PrinterPage.h"
#include "platform/winapi/ClassLibraryBridge.h"

#include <QPrinterInfo>

namespace openglpanel::vcl {

namespace {

// The imageable area's margins on a landscape page, from those on the sheet upright: the queue's
// filters turn the page onto the sheet, its top to the sheet's left edge, or its right edge when
// they turn it clockwise.
QMarginsF LandscapeMargins(const QMarginsF& sheet, bool clockwise)
{
    return clockwise ? QMarginsF(sheet.top(), sheet.right(), sheet.bottom(), sheet.left())
                     : QMarginsF(sheet.bottom(), sheet.left(), sheet.top(), sheet.right());
}

} // namespace

std::unique_ptr<QPrinter> DefaultPrinter()
{
    const CupsPrinter cups = DefaultCupsPrinter();
    const QString name = QString::fromStdString(cups.name);
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setPrinterName(name);
    if (printer->outputFormat() != QPrinter::NativeFormat || printer->printerName() != name ||
        !printer->isValid()) {
        throw EPrinter(AnsiString("The toolkit cannot print to " + cups.name +
                                  " (is its CUPS print support plugin installed?)"));
    }
    // The toolkit starts from its own paper and resolution; the printer's current settings win.
    const QPageSize paper = QPrinterInfo(*printer).defaultPageSize();
    if (paper.isValid()) {
        printer->setPageSize(paper);
    }
    // The printer's imageable area on that paper (its PPD's ImageableArea), which the toolkit keeps
    // as the layout's minimum margins; the page is still upright, as the PPD describes the sheet.
    QPageLayout layout = printer->pageLayout();
    layout.setUnits(QPageLayout::Point);
    const QMarginsF sheetMargins = layout.minimumMargins();
    printer->setPageOrientation(cups.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer->setColorMode(cups.colour ? QPrinter::Color : QPrinter::GrayScale);
    if (cups.resolution > 0) {
        printer->setResolution(cups.resolution);
    }
    // The toolkit's own page margins (10 points where the printer has none, never turned with the
    // page) are not the printer's: it paints from the sheet's corner, and the layout's margins are
    // the imageable area's, where the page puts its origin.
    printer->setFullPage(true);
    printer->setPageMargins(cups.landscape ? LandscapeMargins(sheetMargins, cups.landscapeClockwise)
                                           : sheetMargins,
                            QPageLayout::Point);
    return printer;
}

PrintJob::PrintJob(std::unique_ptr<QPrinter> printer) : printer(std::move(printer))
{
    if (!painter.begin(this->printer.get())) {
        throw EPrinter(AnsiString("Cannot start a print job on " + PrinterName().toStdString()));
    }
    page = std::make_unique<PrinterPage>(this->printer->resolution(), this->printer->pageLayout(), painter);
    dc = winapi::CreatePageDC(*page);
}

PrintJob::~PrintJob()
{
    if (dc != nullptr) {
        winapi::DeletePageDC(dc);
    }
    if (painter.isActive()) {
        painter.end();
    }
}

std::string PrintJob::Finish()
{
    winapi::DeletePageDC(dc);
    dc = nullptr;
    if (!painter.end() || printer->printerState() == QPrinter::Error) {
        return "the toolkit could not write the page";
    }
    return LastCupsRequestError();
}

} // namespace openglpanel::vcl
