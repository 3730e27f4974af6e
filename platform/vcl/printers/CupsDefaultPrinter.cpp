// Asks libcups for the destinations and the default one; cupsGetDest(NULL, NULL) applies the
// user's choices (LPDEST, PRINTER, lpoptions) over the server's default, as lp does.
#include "platform/vcl/printers/CupsDefaultPrinter.h"

#include "platform/vcl/classes/Exceptions.h"
#include "platform/vcl/printers/CupsLibrary.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace openglpanel::vcl {

namespace {

// The destinations of one query, freed with it.
class Destinations {
public:
    Destinations() { count = Cups().cupsGetDests2(CUPS_HTTP_DEFAULT, &dests); }
    ~Destinations() { Cups().cupsFreeDests(count, dests); }
    Destinations(const Destinations&) = delete;
    Destinations& operator=(const Destinations&) = delete;

    int count = 0;
    cups_dest_t* dests = nullptr;
};

int DefaultResolution(cups_dest_t* dest)
{
    const CupsCalls& cups = Cups();
    std::unique_ptr<cups_dinfo_t, void (*)(cups_dinfo_t*)> info(
        cups.cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest), cups.cupsFreeDestInfo);
    if (info == nullptr) {
        return 0;
    }
    ipp_attribute_t* attribute =
        cups.cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info.get(), "printer-resolution");
    if (attribute == nullptr || cups.ippGetValueTag(attribute) != IPP_TAG_RESOLUTION) {
        return 0;
    }
    int vertical = 0;
    ipp_res_t units = IPP_RES_PER_INCH;
    const int horizontal = cups.ippGetResolution(attribute, 0, &vertical, &units);
    return units == IPP_RES_PER_CM ? static_cast<int>(std::lround(horizontal * 2.54)) : horizontal;
}

bool DefaultIsLandscape(const cups_dest_t& dest)
{
    // orientation-requested: 3 portrait, 4 landscape, 5 reverse landscape, 6 reverse portrait.
    const CupsCalls& cups = Cups();
    const char* orientation = cups.cupsGetOption("orientation-requested", dest.num_options, dest.options);
    if (orientation != nullptr) {
        const int value = std::atoi(orientation);
        return value == 4 || value == 5;
    }
    return cups.cupsGetOption("landscape", dest.num_options, dest.options) != nullptr;
}

// The filters turn a landscape page as the queue's PPD says (LandscapeOrientation, which libcups
// reads as Minus90, clockwise, when the PPD does not say), counter-clockwise without a PPD. IPP does
// not tell this, so the PPD is read with libcups's PPD calls, deprecated in favour of IPP.
bool TurnsLandscapeClockwise(const char* queue)
{
    const CupsCalls& cups = Cups();
    const char* file = cups.cupsGetPPD2(CUPS_HTTP_DEFAULT, queue);
    if (file == nullptr) {
        return false;
    }
    ppd_file_t* ppd = cups.ppdOpenFile(file);
    const bool clockwise = ppd != nullptr && ppd->landscape < 0;
    cups.ppdClose(ppd);
    std::remove(file); // a copy libcups made for this call
    return clockwise;
}

} // namespace

CupsPrinter DefaultCupsPrinter()
{
    // libcups keeps the server it first read for the thread: read CUPS_SERVER again, so that the
    // printer follows the environment as each new lp command would.
    const CupsCalls& cups = Cups();
    cups.cupsSetServer(nullptr);
    const std::string server = cups.cupsServer();
    Destinations destinations;
    if (destinations.count == 0) {
        const ipp_status_t status = cups.cupsLastError();
        if (status != IPP_STATUS_OK && status != IPP_STATUS_ERROR_NOT_FOUND) {
            throw EPrinter(
                AnsiString("Cannot reach the CUPS server " + server + ": " + cups.cupsLastErrorString()));
        }
        throw EPrinter(
            AnsiString("No printers are installed (the CUPS server " + server + " has no print queue)"));
    }
    cups_dest_t* dest = cups.cupsGetDest(nullptr, nullptr, destinations.count, destinations.dests);
    if (dest == nullptr) {
        throw EPrinter(AnsiString("There is no default printer currently selected (the CUPS server " +
                                  server + " has " + std::to_string(destinations.count) +
                                  " print queues and none is the default; choose one with lpoptions -d)"));
    }
    CupsPrinter printer;
    printer.name = dest->name;
    if (dest->instance != nullptr) {
        printer.name += std::string("/") + dest->instance;
    }
    printer.resolution = DefaultResolution(dest);
    printer.landscape = DefaultIsLandscape(*dest);
    const char* colourMode = cups.cupsGetOption("print-color-mode", dest->num_options, dest->options);
    printer.colour = colourMode == nullptr || std::string(colourMode) != "monochrome";
    // Only a landscape page is turned: the PPD is fetched from the server for it alone.
    printer.landscapeClockwise = printer.landscape && TurnsLandscapeClockwise(dest->name);
    return printer;
}

std::string LastCupsRequestError()
{
    const CupsCalls& cups = Cups();
    if (cups.cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE) {
        return {};
    }
    return cups.cupsLastErrorString();
}

} // namespace openglpanel::vcl
