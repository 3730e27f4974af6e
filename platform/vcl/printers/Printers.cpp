// The printer object: a job at a time, an information DC between jobs.
#include "platform/vcl/printers/Printers.h"

#include "platform/vcl/classes/Exceptions.h"
#include "platform/vcl/printers/PrintJob.h"
#include "platform/vcl/printers/PrinterPage.h"
#include "platform/winapi/ClassLibraryBridge.h"
#include "platform/winapi/Gdi.h"

using namespace openglpanel::vcl;

TPrinter::TPrinter() : canvas([this] { return job != nullptr ? job->Handle() : informationDC; }) {}

TPrinter::~TPrinter()
{
    job.reset();
    DropInformation();
}

void TPrinter::BeginDoc()
{
    if (job != nullptr) {
        throw EPrinter("Printing in progress");
    }
    auto started = std::make_unique<PrintJob>(DefaultPrinter());
    DropInformation();
    job = std::move(started);
}

void TPrinter::EndDoc()
{
    if (job == nullptr) {
        throw EPrinter("Printer is not currently printing");
    }
    std::unique_ptr<PrintJob> ending = std::move(job);
    const std::string failure = ending->Finish();
    const std::string name = ending->PrinterName().toStdString();
    ending.reset();
    if (!failure.empty()) {
        throw EPrinter(AnsiString("The print job on " + name + " failed: " + failure));
    }
}

TCanvas* TPrinter::Canvas()
{
    Handle(); // the information DC made now, so that the canvas has a handle between jobs
    return &canvas;
}

HDC TPrinter::Handle()
{
    return job != nullptr ? job->Handle() : InformationHandle();
}

int TPrinter::PageWidth()
{
    return GetDeviceCaps(Handle(), HORZRES);
}

int TPrinter::PageHeight()
{
    return GetDeviceCaps(Handle(), VERTRES);
}

HDC TPrinter::InformationHandle()
{
    if (informationDC == nullptr) {
        const std::unique_ptr<QPrinter> printer = DefaultPrinter();
        auto capabilities =
            std::make_unique<PrinterCapabilities>(printer->resolution(), printer->pageLayout());
        informationDC = openglpanel::winapi::CreatePageDC(*capabilities);
        information = std::move(capabilities);
    }
    return informationDC;
}

void TPrinter::DropInformation()
{
    if (informationDC != nullptr) {
        openglpanel::winapi::DeletePageDC(informationDC);
        informationDC = nullptr;
    }
    information.reset();
}

TPrinter* Printer()
{
    // Destroyed at exit after everything made before its first use; it holds no toolkit object
    // between jobs, only its DCs in the handle table, which is never destroyed.
    static TPrinter printer;
    return &printer;
}
