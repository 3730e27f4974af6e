// Cuts FreeType's conic and cubic segments into chords within a tolerance, contour by contour,
// from the outline's own points and tags.
#include "platform/fonts/FontOutlineFlattening.h"

#include <algorithm>
#include <cmath>

namespace openglpanel::fonts {

namespace {

double Length(double x, double y)
{
    return std::hypot(x, y);
}

// squaredSteps is the square of the chords needed, so its root, rounded up and capped at
// maxChordsPerCurve, is the count; a zero tolerance on a bent curve gives infinity, which the cap
// turns into 256.
int ChordCount(double squaredSteps)
{
    if (!(squaredSteps > 1.0)) // also catches NaN from a zero tolerance on a straight curve
        return 1;
    return static_cast<int>(std::min<double>(maxChordsPerCurve, std::ceil(std::sqrt(squaredSteps))));
}

// The implied on-curve point between two consecutive conic controls.
OutlinePoint Mid(OutlinePoint a, OutlinePoint b)
{
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// Walks FreeType's points and tags itself rather than through FT_Outline_Decompose, which rounds
// the implied on-curve point between two conic controls to whole design units.
class Flattener {
public:
    Flattener(double tolerance, double scale) : tolerance(tolerance), scale(scale) {}

    // first and last are inclusive indices into outline.points; k % n wraps, so with n = 4 and
    // origin 2, from is 3 and k = 0..2 reads points 3, 0 and 1.
    void AddContour(const FT_Outline& outline, int first, int last)
    {
        const int n = last - first + 1;
        auto pointAt = [&](int k) {
            const FT_Vector& v = outline.points[first + k % n];
            return OutlinePoint{static_cast<double>(v.x), static_cast<double>(v.y)};
        };
        auto tagAt = [&](int k) { return FT_CURVE_TAG(outline.tags[first + k % n]); };

        // Start on an on-curve point; a contour of conic controls only starts on the implied
        // point between its last and first controls.
        int origin = 0;
        while (origin < n && tagAt(origin) != FT_CURVE_TAG_ON)
            ++origin;
        const bool allConic = origin == n;
        // With no on-curve point, all n points are visited from 0; otherwise the n - 1 points
        // after origin are visited.
        const OutlinePoint start = allConic ? Mid(pointAt(n - 1), pointAt(0)) : pointAt(origin);
        const int from = allConic ? 0 : origin + 1;
        const int visits = allConic ? n : n - 1;

        current.clear();
        pen = start;
        Emit(start);
        std::vector<OutlinePoint> controls;
        bool cubicControls = false;
        // The extra step k == visits returns to start as an on-curve point, so controls still
        // pending end in a curve that closes the contour.
        for (int k = 0; k <= visits; ++k) {
            const bool closing = k == visits;
            const OutlinePoint p = closing ? start : pointAt(from + k);
            const int tag = closing ? FT_CURVE_TAG_ON : tagAt(from + k);
            if (tag == FT_CURVE_TAG_ON) {
                // One conic control gives a quadratic and two cubic controls a cubic; any other
                // number ends in a straight line to p.
                if (controls.size() == 1 && !cubicControls)
                    QuadraticTo(controls[0], p);
                else if (controls.size() == 2 && cubicControls)
                    CubicTo(controls[0], controls[1], p);
                else
                    LineTo(p);
                controls.clear();
            } else if (tag == FT_CURVE_TAG_CONIC) {
                // Two conic controls in a row: the first quadratic ends at their midpoint, and the
                // new control starts the next one.
                if (controls.size() == 1 && !cubicControls)
                    QuadraticTo(controls[0], Mid(controls[0], p));
                controls = {p};
                cubicControls = false;
            } else {
                // A cubic control after conic ones starts a new list; cubic controls are used in
                // pairs.
                if (!cubicControls)
                    controls.clear();
                controls.push_back(p);
                cubicControls = true;
            }
        }
        CloseContour();
    }

    std::vector<OutlineContour> contours;

private:
    // Scales the point and drops it when it equals the previous one.
    void Emit(OutlinePoint p)
    {
        const OutlinePoint scaled{p.x * scale, p.y * scale};
        if (!current.empty() && current.back().x == scaled.x && current.back().y == scaled.y)
            return;
        current.push_back(scaled);
    }
    void LineTo(OutlinePoint to)
    {
        Emit(to);
        pen = to;
    }
    void QuadraticTo(OutlinePoint control, OutlinePoint to)
    {
        const OutlinePoint p0 = pen;
        // n chords need n - 1 inner points at t = k / n; LineTo adds the endpoint and moves the
        // pen.
        const int n = QuadraticChordCount(p0, control, to, tolerance);
        for (int k = 1; k < n; ++k) {
            const double t = static_cast<double>(k) / n, s = 1 - t;
            Emit({s * s * p0.x + 2 * s * t * control.x + t * t * to.x,
                  s * s * p0.y + 2 * s * t * control.y + t * t * to.y});
        }
        LineTo(to);
    }
    void CubicTo(OutlinePoint control1, OutlinePoint control2, OutlinePoint to)
    {
        const OutlinePoint p0 = pen;
        const int n = CubicChordCount(p0, control1, control2, to, tolerance);
        for (int k = 1; k < n; ++k) {
            const double t = static_cast<double>(k) / n, s = 1 - t;
            const double a = s * s * s, b = 3 * s * s * t, c = 3 * s * t * t, d = t * t * t;
            Emit({a * p0.x + b * control1.x + c * control2.x + d * to.x,
                  a * p0.y + b * control1.y + c * control2.y + d * to.y});
        }
        LineTo(to);
    }
    void CloseContour()
    {
        // The closing step repeats the start point, which a contour must not, so it is removed.
        if (current.size() > 1 && current.front().x == current.back().x &&
            current.front().y == current.back().y)
            current.pop_back();
        // A contour left with fewer than two points is dropped.
        if (current.size() >= 2)
            contours.push_back(std::move(current));
        current.clear();
    }

    double tolerance;
    double scale;
    OutlineContour current;
    OutlinePoint pen;
};

} // namespace

int QuadraticChordCount(OutlinePoint p0, OutlinePoint p1, OutlinePoint p2, double tolerance)
{
    // The quadratic's second derivative is the constant 2·(p0 − 2p1 + p2), so the bound becomes
    // bend/4 · h² ≤ tolerance; with bend 400 and tolerance 1 that is 100, giving 10 chords.
    const double bend = Length(p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y);
    return ChordCount(bend / (4 * tolerance));
}

int CubicChordCount(OutlinePoint p0, OutlinePoint p1, OutlinePoint p2, OutlinePoint p3, double tolerance)
{
    // The cubic's second derivative is 6 times a blend of these two differences, so 6·bend bounds
    // it and 3·bend/4 · h² ≤ tolerance follows.
    const double bend = std::max(Length(p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y),
                                 Length(p1.x - 2 * p2.x + p3.x, p1.y - 2 * p2.y + p3.y));
    return ChordCount(3 * bend / (4 * tolerance));
}

std::vector<OutlineContour> FlattenOutline(const FT_Outline& outline, double tolerance, double scale)
{
    Flattener flattener(tolerance, scale);
    int first = 0;
    // Each entry of outline.contours is the index of its contour's last point; a contour whose
    // index is out of order or past n_points is skipped.
    for (int c = 0; c < outline.n_contours; ++c) {
        const int last = outline.contours[c];
        if (last >= first && last < outline.n_points)
            flattener.AddContour(outline, first, last);
        first = last + 1;
    }
    return std::move(flattener.contours);
}

// The shoelace sum: for the square (0,0), (1,0), (1,1), (0,1) the terms are 0, 1, 1 and 0, giving
// 2, twice its area.
double TwiceSignedArea(const OutlineContour& contour)
{
    double sum = 0;
    for (std::size_t i = 0, n = contour.size(); i < n; ++i) {
        const OutlinePoint& a = contour[i];
        const OutlinePoint& b = contour[(i + 1) % n];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

} // namespace openglpanel::fonts
