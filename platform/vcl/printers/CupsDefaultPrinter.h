// The default printer as CUPS names it, found as the CUPS commands find it: CUPS_SERVER or
// client.conf for the server, then LPDEST or PRINTER, the user's lpoptions, the server's default.
#pragma once

#include <string>

namespace openglpanel::vcl {

struct CupsPrinter {
    std::string name;       // the queue, with "/instance" when an lpoptions instance is the default
    int resolution = 0;     // its default resolution in dots per inch; 0 when it gives none
    bool landscape = false; // its default orientation
    bool colour = true;     // its default colour mode (print-color-mode)
    // Its filters turn a landscape page a quarter turn clockwise onto the sheet, the page's top to
    // the sheet's right edge; otherwise counter-clockwise, the page's top to the sheet's left edge.
    // Asked only when the default orientation is landscape.
    bool landscapeClockwise = false;
};

// Raises EPrinter, with the server's name in the message, when the server cannot be reached, has no
// print queue, or has queues but no default one.
CupsPrinter DefaultCupsPrinter();

// The error of the last CUPS request made on this thread (the toolkit's submission of a job), empty
// when it succeeded.
std::string LastCupsRequestError();

} // namespace openglpanel::vcl
