// Curve flattening on its own, against the true curves of real glyphs: no display needed.
#include "platform/fonts/FontOutlineFlattening.h"
#include "tests/platform/fonts/FontTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <functional>

using namespace openglpanel::fonts;

namespace {

using Segments = std::vector<std::pair<PlanePoint, PlanePoint>>;

// Each point is paired with the next, and the modulo closes the contour from the last point back
// to the first.
Segments SegmentsOf(const std::vector<OutlineContour>& contours)
{
    Segments segments;
    for (const OutlineContour& contour : contours)
        for (std::size_t i = 0, n = contour.size(); i < n; ++i)
            segments.push_back(
                {{contour[i].x, contour[i].y}, {contour[(i + 1) % n].x, contour[(i + 1) % n].y}});
    return segments;
}

// The same pairing as above, for the sampled Polylines.
Segments SegmentsOf(const std::vector<Polyline>& contours)
{
    Segments segments;
    for (const Polyline& contour : contours)
        for (std::size_t i = 0, n = contour.size(); i < n; ++i)
            segments.push_back({contour[i], contour[(i + 1) % n]});
    return segments;
}

// Largest distance of a curve from the chords joining its points at parameters k/chords.
double MaxChordError(const std::function<PlanePoint(double)>& curve, int chords)
{
    // Samples 201 points on each chord's stretch of curve, both ends included, and keeps the
    // farthest distance from that chord. Because it is sampled, it can slightly understate the
    // true maximum.
    double worst = 0;
    for (int k = 0; k < chords; ++k) {
        const PlanePoint a = curve(double(k) / chords), b = curve(double(k + 1) / chords);
        for (int s = 0; s <= 200; ++s)
            worst = std::fmax(worst, DistanceToSegment(curve((k + s / 200.0) / chords), a, b));
    }
    return worst;
}

// The arch's apex, at t = 0.5, sits at height/2. An even count puts a chord end on the apex, while
// an odd count (chords − 1) lays one chord across it, which is where the error peaks. This checks
// that the count is also the smallest that works.
TEST(FontOutlineFlattening, QuadraticChordCountMeetsTheToleranceWithNoChordToSpare)
{
    // Symmetric arches: with one chord fewer, the middle chord misses the apex by more than tolerance.
    for (double height : {100.0, 400.0, 1500.0}) {
        for (double tolerance : {0.5, 1.0, 4.0}) {
            SCOPED_TRACE(testing::Message() << height << " " << tolerance);
            const OutlinePoint p0{0, 0}, p1{50, height}, p2{100, 0};
            auto curve = [&](double t) {
                const double s = 1 - t;
                return PlanePoint{s * s * p0.x + 2 * s * t * p1.x + t * t * p2.x,
                                  s * s * p0.y + 2 * s * t * p1.y + t * t * p2.y};
            };
            const int chords = QuadraticChordCount(p0, p1, p2, tolerance);
            EXPECT_LE(MaxChordError(curve, chords), tolerance);
            if (chords % 2 == 0) { // then one chord fewer puts a chord across the apex
                EXPECT_GT(MaxChordError(curve, chords - 1), tolerance);
            }
        }
    }
}

// An arch, a curve whose controls cross over, and a nearly flat wiggle. Only the upper bound is
// checked here.
TEST(FontOutlineFlattening, CubicChordCountMeetsTheTolerance)
{
    const OutlinePoint shapes[][4] = {{{0, 0}, {0, 300}, {400, 300}, {400, 0}},
                                      {{0, 0}, {600, 500}, {-200, 500}, {400, 0}},
                                      {{0, 0}, {10, 1}, {20, -1}, {30, 0}}};
    for (const auto& p : shapes) {
        for (double tolerance : {0.25, 1.0, 8.0}) {
            auto curve = [&](double t) {
                const double s = 1 - t, a = s * s * s, b = 3 * s * s * t, c = 3 * s * t * t, d = t * t * t;
                return PlanePoint{a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x,
                                  a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y};
            };
            EXPECT_LE(MaxChordError(curve, CubicChordCount(p[0], p[1], p[2], p[3], tolerance)), tolerance);
        }
    }
}

// Evenly spaced collinear controls trace a straight line, so even a tolerance of 0.1 needs just
// one chord.
TEST(FontOutlineFlattening, StraightCurvesNeedOneChord)
{
    EXPECT_EQ(QuadraticChordCount({0, 0}, {5, 5}, {10, 10}, 0.1), 1);
    EXPECT_EQ(CubicChordCount({0, 0}, {1, 0}, {2, 0}, {3, 0}, 0.1), 1);
}

struct GlyphCase {
    const char* family;
    char32_t character;
    double deviation; // em units; 0 means one design unit
};

std::ostream& operator<<(std::ostream& out, const GlyphCase& c)
{
    return out << c.family << " U+" << std::hex << static_cast<unsigned>(c.character) << std::dec
               << " deviation " << c.deviation;
}

class FlattenedGlyphTest : public ::testing::TestWithParam<GlyphCase> {};

// Flattens with the tolerance in design units (deviation/scale) and compares against the outline
// sampled at 500 points per curve. It checks both ways: every true sample must lie within the
// deviation of the polyline, with 1e-9 relative slack for rounding, and every flattened point must
// lie on the sampled truth.
TEST_P(FlattenedGlyphTest, StaysWithinTheDeviationOfTheTrueCurves)
{
    const GlyphCase& c = GetParam();
    ReferenceFace reference(c.family);
    reference.LoadUnscaled(c.character);
    const FT_Outline& outline = reference.face->glyph->outline;
    const double scale = 1.0 / reference.UnitsPerEm();
    // With 2048 units per em, a deviation of 0 becomes 1/2048 em.
    const double deviation = c.deviation > 0 ? c.deviation : scale;

    const auto flat = FlattenOutline(outline, deviation / scale, scale);
    const auto truth = SampleTrueContours(outline, 500, scale);
    ASSERT_EQ(flat.size(), truth.size());

    const Segments flatSegments = SegmentsOf(flat), trueSegments = SegmentsOf(truth);
    double curveToPolyline = 0, polylineToCurve = 0;
    for (const Polyline& contour : truth)
        for (const PlanePoint& p : contour)
            curveToPolyline = std::fmax(curveToPolyline, DistanceToSegments(p, flatSegments));
    for (const OutlineContour& contour : flat)
        for (const OutlinePoint& p : contour)
            polylineToCurve = std::fmax(polylineToCurve, DistanceToSegments({p.x, p.y}, trueSegments));
    EXPECT_LE(curveToPolyline, deviation * (1 + 1e-9));
    EXPECT_LT(polylineToCurve, 1e-5); // every emitted point lies on the true outline
}

INSTANTIATE_TEST_SUITE_P(
    Glyphs, FlattenedGlyphTest,
    ::testing::Values(GlyphCase{"Liberation Sans", U'O', 0.02}, GlyphCase{"Liberation Sans", U'O', 0.002},
                      GlyphCase{"Liberation Sans", U'S', 0.005}, GlyphCase{"Liberation Sans", U'S', 0},
                      GlyphCase{"Liberation Sans", U'@', 0.001}, GlyphCase{"Liberation Serif", U'g', 0.0005},
                      GlyphCase{"Nimbus Sans", U'O', 0.01}, GlyphCase{"Nimbus Sans", U'S', 0.001},
                      GlyphCase{"Nimbus Sans", U'S', 0}));

// Multiplying the deviation by units per em gives design units, and a scale of 1 keeps the output
// in those units. Each finer deviation must give strictly more points.
TEST(FontOutlineFlattening, FinerDeviationGivesMorePoints)
{
    ReferenceFace reference("Liberation Sans");
    reference.LoadUnscaled(U'O');
    const double units = reference.UnitsPerEm();
    std::size_t previous = 0;
    for (double deviation : {0.05, 0.01, 0.002, 0.0004}) {
        std::size_t points = 0;
        for (const OutlineContour& contour :
             FlattenOutline(reference.face->glyph->outline, deviation * units, 1))
            points += contour.size();
        EXPECT_GT(points, previous) << deviation;
        previous = points;
    }
}

} // namespace
