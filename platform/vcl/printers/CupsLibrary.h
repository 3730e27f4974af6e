// libcups, opened on the first print instead of at the program's start. With what it links (TLS,
// Kerberos, Avahi, D-Bus: about twenty libraries) it added about 10 ms to the start of every program
// linked with the panel's shared library, printing or not. The toolkit's CUPS print support, loaded
// when a job starts, uses the same library.
#pragma once

#include <cups/cups.h>
#include <cups/ppd.h>

namespace openglpanel::vcl {

// The calls the printer object makes, each of the type the CUPS headers give it.
struct CupsCalls {
    decltype(&::cupsSetServer) cupsSetServer;
    decltype(&::cupsServer) cupsServer;
    decltype(&::cupsGetDests2) cupsGetDests2;
    decltype(&::cupsFreeDests) cupsFreeDests;
    decltype(&::cupsGetDest) cupsGetDest;
    decltype(&::cupsGetOption) cupsGetOption;
    decltype(&::cupsCopyDestInfo) cupsCopyDestInfo;
    decltype(&::cupsFreeDestInfo) cupsFreeDestInfo;
    decltype(&::cupsFindDestDefault) cupsFindDestDefault;
    decltype(&::ippGetValueTag) ippGetValueTag;
    decltype(&::ippGetResolution) ippGetResolution;
    decltype(&::cupsLastError) cupsLastError;
    decltype(&::cupsLastErrorString) cupsLastErrorString;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations" // the PPD calls, see CupsDefaultPrinter.cpp
    decltype(&::cupsGetPPD2) cupsGetPPD2;
    decltype(&::ppdOpenFile) ppdOpenFile;
    decltype(&::ppdClose) ppdClose;
#pragma GCC diagnostic pop
};

// libcups's calls, the library opened on the first request and kept. Raises EPrinter, naming the
// library and the loader's reason, when it cannot be opened or lacks one of the calls.
const CupsCalls& Cups();

} // namespace openglpanel::vcl
