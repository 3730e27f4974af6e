/*
 * Helpers shared by the font tests: LOGFONTA requests, a reference face opened through the same
 * matcher the code under test uses, densely sampled true glyph outlines, distance and
 * winding-number geometry, and parsing of GL feedback buffers. ReferenceFace owns a FreeType
 * library and face. LoadUnscaled must be called before face->glyph->outline is read by
 * SampleTrueContours or FlattenOutline. All the geometry works on PlanePoint polylines whose
 * closing edge, from the last point back to the first, is implied.
 */
#include "tests/platform/fonts/FontTestSupport.h"

#include <gtest/gtest.h>

#include FT_OUTLINE_H

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

using namespace openglpanel::fonts;

// Value-initialised, so every unset field is 0. strncpy copies at most LF_FACESIZE − 1 bytes, so
// the last byte stays zero and a long name is cut short but always terminated.
LOGFONTA MakeLogFont(const char* faceName, LONG height, LONG weight, bool italic)
{
    LOGFONTA font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfItalic = italic ? 1 : 0;
    font.lfCharSet = ANSI_CHARSET;
    std::strncpy(font.lfFaceName, faceName, LF_FACESIZE - 1);
    return font;
}

// Goes through MatchFontFace so the test uses the file the code under test would pick. It throws
// if the matcher fell back to another family, so a missing font fails the case instead of quietly
// testing a different face.
ReferenceFace::ReferenceFace(const char* family)
{
    LOGFONTA request = MakeLogFont(family, -20);
    const auto file = MatchFontFace(request);
    if (!file || file->family != family)
        throw std::runtime_error(std::string("font family not installed: ") + family);
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, file->path.c_str(), file->index, &face) != 0)
        throw std::runtime_error("FreeType cannot open " + file->path);
}

// The face is freed before the library that owns it.
ReferenceFace::~ReferenceFace()
{
    if (face != nullptr)
        FT_Done_Face(face);
    if (library != nullptr)
        FT_Done_FreeType(library);
}

// FT_LOAD_NO_SCALE leaves the outline in design units, unhinted. On a failed ASSERT the function
// returns early, so a missing glyph fails the test before the outline is used.
void ReferenceFace::LoadUnscaled(char32_t character) const
{
    const FT_UInt index = FT_Get_Char_Index(face, character);
    ASSERT_NE(index, 0u) << "no glyph for U+" << std::hex << static_cast<unsigned>(character);
    ASSERT_EQ(FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE), 0);
}

namespace {

PlanePoint Mid(PlanePoint a, PlanePoint b)
{
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// Emits t = k/samples for k = 1..samples. t = 0 is skipped because the pen point is already in the
// line, and the last point is exactly p2.
void SampleQuadratic(Polyline& out, PlanePoint p0, PlanePoint p1, PlanePoint p2, int samples)
{
    for (int k = 1; k <= samples; ++k) {
        const double t = static_cast<double>(k) / samples, s = 1 - t;
        out.push_back(
            {s * s * p0.x + 2 * s * t * p1.x + t * t * p2.x, s * s * p0.y + 2 * s * t * p1.y + t * t * p2.y});
    }
}

void SampleCubic(Polyline& out, PlanePoint p0, PlanePoint p1, PlanePoint p2, PlanePoint p3, int samples)
{
    for (int k = 1; k <= samples; ++k) {
        const double t = static_cast<double>(k) / samples, s = 1 - t;
        const double a = s * s * s, b = 3 * s * s * t, c = 3 * s * t * t, d = t * t * t;
        out.push_back({a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y});
    }
}

} // namespace

// outline.contours holds each contour's last point index, and at(i) wraps modulo the contour's
// length. Coordinates are multiplied by scale as they are read.
std::vector<Polyline> SampleTrueContours(const FT_Outline& outline, int samplesPerCurve, double scale)
{
    struct TaggedPoint {
        PlanePoint p;
        int tag;
    };
    std::vector<Polyline> contours;
    int start = 0;
    for (int c = 0; c < outline.n_contours; ++c) {
        const int end = outline.contours[c];
        const int n = end - start + 1;
        auto at = [&](int i) {
            const int k = start + (i % n);
            return TaggedPoint{{outline.points[k].x * scale, outline.points[k].y * scale},
                               FT_CURVE_TAG(outline.tags[k])};
        };
        // Walk from an on-curve point round to it again; a contour of conic controls only starts
        // at the implied point between its first two.
        std::vector<TaggedPoint> walk;
        int first = 0;
        // Finds the first on-curve point, where the walk can start.
        while (first < n && at(first).tag != FT_CURVE_TAG_ON)
            ++first;
        // Every point is a conic control, so the walk starts and ends at the midpoint of the first
        // two and takes points 1..n in between, with n wrapping to 0.
        if (first == n) {
            const TaggedPoint origin{Mid(at(0).p, at(1).p), FT_CURVE_TAG_ON};
            walk.push_back(origin);
            for (int k = 1; k <= n; ++k)
                walk.push_back(at(k));
            walk.push_back(origin);
        } else {
            // n + 1 points, the last repeating the first, so the closing curve ends where the walk
            // began.
            for (int k = 0; k <= n; ++k)
                walk.push_back(at(first + k));
        }

        Polyline line{walk[0].p};
        PlanePoint pen = walk[0].p;
        // A conic followed by another conic ends at their implied midpoint and advances by one, so
        // the second conic becomes the next control. A conic followed by an on-curve point
        // advances by two, and a cubic by three. The walk always ends on an on-curve point, so the
        // look-ahead stays in range.
        for (std::size_t i = 1; i < walk.size();) {
            if (walk[i].tag == FT_CURVE_TAG_ON) {
                pen = walk[i].p;
                line.push_back(pen);
                i += 1;
            } else if (walk[i].tag == FT_CURVE_TAG_CONIC) {
                const TaggedPoint& next = walk[i + 1];
                const PlanePoint to = next.tag == FT_CURVE_TAG_CONIC ? Mid(walk[i].p, next.p) : next.p;
                SampleQuadratic(line, pen, walk[i].p, to, samplesPerCurve);
                pen = to;
                i += next.tag == FT_CURVE_TAG_CONIC ? 1 : 2;
            } else {
                const PlanePoint to = walk[i + 2].p;
                SampleCubic(line, pen, walk[i].p, walk[i + 1].p, to, samplesPerCurve);
                pen = to;
                i += 3;
            }
        }
        // The last point emitted equals walk[0], which is already first in the line.
        line.pop_back(); // back at the start
        contours.push_back(std::move(line));
        start = end + 1;
    }
    return contours;
}

// The projection onto the segment is clamped to [0, 1], so the nearest point is never beyond an
// end. A zero-length segment gives the distance to a.
double DistanceToSegment(PlanePoint p, PlanePoint a, PlanePoint b)
{
    const double dx = b.x - a.x, dy = b.y - a.y, lengthSquared = dx * dx + dy * dy;
    double t = lengthSquared > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared : 0;
    t = std::fmax(0.0, std::fmin(1.0, t));
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// With no segments the result is infinity.
double DistanceToSegments(PlanePoint p, const std::vector<std::pair<PlanePoint, PlanePoint>>& segments)
{
    double best = std::numeric_limits<double>::infinity();
    for (const auto& [a, b] : segments)
        best = std::fmin(best, DistanceToSegment(p, a, b));
    return best;
}

// An upward edge with p on its left adds one, and a downward edge with p on its right takes one
// away. The half-open test on y counts a vertex at p's height only once. A point inside a
// counter-clockwise square gives +1, inside a clockwise one −1, and outside 0.
int WindingNumber(PlanePoint p, const std::vector<Polyline>& contours)
{
    int winding = 0;
    for (const Polyline& contour : contours) {
        for (std::size_t i = 0, n = contour.size(); i < n; ++i) {
            const PlanePoint a = contour[i], b = contour[(i + 1) % n];
            const double side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
            if (a.y <= p.y && b.y > p.y && side > 0)
                ++winding;
            else if (a.y > p.y && b.y <= p.y && side < 0)
                --winding;
        }
    }
    return winding;
}

// Each vertex takes 3 floats (x, y, z), or 7 with colour (x, y, z then RGBA), of which only red is
// kept. A polygon token is followed by its vertex count. A line reset is stored as a line with
// lineReset set. A pass-through token skips its one value and is still stored, with no vertices.
// An unknown token fails the test and returns what was parsed so far.
std::vector<FeedbackPrimitive> ParseFeedback(const std::vector<GLfloat>& buffer, bool withColor)
{
    std::vector<FeedbackPrimitive> primitives;
    std::size_t at = 0;
    auto vertex = [&](FeedbackPrimitive& primitive) {
        primitive.vertices.push_back({buffer[at], buffer[at + 1]});
        primitive.depths.push_back(buffer[at + 2]);
        if (withColor)
            primitive.reds.push_back(buffer[at + 3]);
        at += withColor ? 7 : 3;
    };
    while (at < buffer.size()) {
        FeedbackPrimitive primitive;
        const auto token = static_cast<GLenum>(buffer[at++]);
        primitive.token = token;
        switch (token) {
        case GL_POINT_TOKEN:
        case GL_BITMAP_TOKEN:
        case GL_DRAW_PIXEL_TOKEN:
        case GL_COPY_PIXEL_TOKEN:
            vertex(primitive);
            break;
        case GL_LINE_RESET_TOKEN:
            primitive.lineReset = true;
            primitive.token = GL_LINE_TOKEN;
            [[fallthrough]];
        case GL_LINE_TOKEN:
            vertex(primitive);
            vertex(primitive);
            break;
        case GL_POLYGON_TOKEN: {
            const auto count = static_cast<int>(buffer[at++]);
            for (int k = 0; k < count; ++k)
                vertex(primitive);
            break;
        }
        case GL_PASS_THROUGH_TOKEN:
            ++at;
            break;
        default:
            ADD_FAILURE() << "unknown feedback token " << token;
            return primitives;
        }
        primitives.push_back(std::move(primitive));
    }
    return primitives;
}
