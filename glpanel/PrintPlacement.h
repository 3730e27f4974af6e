// Where the panel's picture goes on the printed page: the margins and the printed extent for each
// print scale, in printer pixels.
#pragma once

#include "glpanel/OpenGLPanel.h"

namespace openglpanel::glpanel {

// What the printer tells of its page (GetDeviceCaps).
struct PrintedPageCaps {
    int logPixelsX = 0; // LOGPIXELSX
    int logPixelsY = 0; // LOGPIXELSY
    int horzRes = 0;    // HORZRES: printable width
    int vertRes = 0;    // VERTRES: printable height
};

struct PrintPlacement {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PrintPlacement&) const = default;
};

// The picture of pictureWidth x pictureHeight pixels placed at the 0.18-inch margins and sized by
// the scale: to fit the printable area less the margins by a whole factor on one side
// (pglPrintToFit), at the physical size it has on a screen of pixelsPerInch (pglProportional; at
// least 1), or one printer pixel per picture pixel (pglNone and anything else). An empty picture
// prints nothing.
PrintPlacement PlacePrintedPicture(TOpenGLPrintScale scale, int pixelsPerInch, int pictureWidth,
                                   int pictureHeight, const PrintedPageCaps& page);

} // namespace openglpanel::glpanel
