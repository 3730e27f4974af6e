// An open print job of the printer object: the toolkit's printer and painter, the page they draw on
// and the device context that hands GDI calls to that page.
#pragma once

#include "platform/wintypes/WinTypes.h"

#include <QPainter>
#include <QPrinter>

#include <memory>
#include <string>

namespace openglpanel::vcl {

class PrinterPage;

// The toolkit's printer for the default CUPS printer, set to that printer's defaults (paper,
// orientation, resolution). Raises EPrinter when there is none or the toolkit cannot print to it.
std::unique_ptr<QPrinter> DefaultPrinter();

class PrintJob {
public:
    // Starts painting; raises EPrinter, having freed what it made, when the job cannot start.
    explicit PrintJob(std::unique_ptr<QPrinter> printer);
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    HDC Handle() const { return dc; }
    QString PrinterName() const { return printer->printerName(); }
    // Ends the painting and hands the document to CUPS; the reason it failed, empty on success.
    std::string Finish();

private:
    std::unique_ptr<QPrinter> printer;
    QPainter painter;
    std::unique_ptr<PrinterPage> page;
    HDC dc = nullptr;
};

} // namespace openglpanel::vcl
