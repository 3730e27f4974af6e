// Stands in for the class library's printer object: the default printer as CUPS names it, printed
// to through the toolkit's print support, its page drawn with GDI calls on its canvas's DC.
#pragma once

#include "platform/vcl/graphics/Canvas.h"
#include "platform/wintypes/WinTypes.h"

#include <memory>

namespace openglpanel::vcl {
class PrinterCapabilities;
class PrintJob;
} // namespace openglpanel::vcl

class OPENGLPANEL_API TPrinter {
public:
    TPrinter();
    ~TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    // Starts a job of one page on the default printer with its current settings (paper,
    // orientation, copies, its default resolution); no dialog, no title. Raises EPrinter, and keeps
    // nothing, when there is no printer or no default one, a job is already open, or the job cannot
    // start.
    void BeginDoc();
    // Sends the job to the printer. Raises EPrinter when no job is open or the printer refuses it.
    void EndDoc();
    bool Printing() const { return job != nullptr; }

    // The page's canvas: its Handle is the job's DC while printing, the information DC otherwise.
    TCanvas* Canvas();
    // The job's DC while printing; otherwise the information DC of the default printer, whose
    // GetDeviceCaps describe the page a job would print on. Raises EPrinter as BeginDoc does.
    HDC Handle();
    // The printable area in printer pixels (HORZRES, VERTRES).
    int PageWidth();
    int PageHeight();

private:
    // The information DC of the printer that is the default now, kept until a job starts or ends.
    HDC InformationHandle();
    void DropInformation();

    std::unique_ptr<openglpanel::vcl::PrintJob> job;
    std::unique_ptr<openglpanel::vcl::PrinterCapabilities> information;
    HDC informationDC = nullptr;
    // The job's DC while printing, the information DC between jobs.
    TCanvas canvas;
};

// The process's printer object, made on first use.
OPENGLPANEL_API TPrinter* Printer();
