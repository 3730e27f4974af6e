// One glyph of an outline font in em units (the em square is 1.0), flattened to a deviation,
// with the metrics that wglUseFontOutlinesA reports for it.
#pragma once

#include "platform/fonts/FontFace.h"
#include "platform/fonts/FontOutlineFlattening.h"

#include <optional>
#include <vector>

namespace openglpanel::fonts {

struct GlyphOutline {
    std::vector<OutlineContour> contours; // em units, glyph origin at (0, 0)
    // Black box and origin of the ink; a blank glyph (space) has a box of 0 × 0 at the origin.
    GLYPHMETRICSFLOAT metrics{};
};

// deviation: the largest distance, in em units, of the true curves from their chords; 0 or less
// means one design unit of the face.
std::optional<GlyphOutline> LoadGlyphOutline(const FontFace& face, unsigned ansiCode, double deviation);

} // namespace openglpanel::fonts
