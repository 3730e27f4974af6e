// Glyph outlines as closed polylines: FreeType's quadratic and cubic Bézier segments are cut into
// chords so that no point of a curve lies farther than a tolerance from its chord. Plain
// functions over FreeType's outline record, usable without a display.
#pragma once

#include <ft2build.h>
#include FT_OUTLINE_H

#include <vector>

namespace openglpanel::fonts {

struct OutlinePoint {
    double x = 0;
    double y = 0;
};

// A closed contour: the last point joins the first and is not repeated.
using OutlineContour = std::vector<OutlinePoint>;

// Curves are cut into at most this many chords, whatever the tolerance.
constexpr int maxChordsPerCurve = 256;

// Chords needed so that a curve with these control points strays at most tolerance from them:
// the distance from a chord is at most h²/8 · max|B''| over a parameter step h.
int QuadraticChordCount(OutlinePoint p0, OutlinePoint p1, OutlinePoint p2, double tolerance);
int CubicChordCount(OutlinePoint p0, OutlinePoint p1, OutlinePoint p2, OutlinePoint p3, double tolerance);

// Every contour of outline (tolerance in the outline's own units), each point then multiplied by
// scale. Repeated points are dropped; contours left with fewer than two points are skipped.
std::vector<OutlineContour> FlattenOutline(const FT_Outline& outline, double tolerance, double scale);

// Twice the signed area of a contour: positive when it runs counter-clockwise.
double TwiceSignedArea(const OutlineContour& contour);

} // namespace openglpanel::fonts
