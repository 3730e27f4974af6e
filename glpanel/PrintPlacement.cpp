#include "glpanel/PrintPlacement.h"

namespace openglpanel::glpanel {

PrintPlacement PlacePrintedPicture(TOpenGLPrintScale scale, int pixelsPerInch, int pictureWidth,
                                   int pictureHeight, const PrintedPageCaps& page)
{
    PrintPlacement placed;
    // Truncated toward zero, in double precision: 360 dpi gives 64 (64.8), 300 dpi 54.
    placed.left = static_cast<int>(page.logPixelsX * 0.18);
    placed.top = static_cast<int>(page.logPixelsY * 0.18);
    if (pictureWidth <= 0 || pictureHeight <= 0) {
        return placed; // nothing to scale, and no division by an empty side
    }
    switch (scale) {
    case pglPrintToFit: {
        // The side that is shorter on the page is filled; the other follows by a whole factor.
        const int availableWidth = page.horzRes - 2 * placed.left;
        const int availableHeight = page.vertRes - 2 * placed.top;
        if (availableHeight < availableWidth) {
            placed.height = availableHeight;
            placed.width = availableHeight / pictureHeight * pictureWidth;
        } else {
            placed.width = availableWidth;
            placed.height = availableWidth / pictureWidth * pictureHeight;
        }
        break;
    }
    case pglProportional: {
        const double inches = pixelsPerInch < 1 ? 96.0 : pixelsPerInch;
        placed.width = static_cast<int>(pictureWidth / inches * page.logPixelsX);
        placed.height = static_cast<int>(pictureHeight / inches * page.logPixelsY);
        break;
    }
    default:
        placed.width = pictureWidth;
        placed.height = pictureHeight;
        break;
    }
    return placed;
}

} // namespace openglpanel::glpanel
