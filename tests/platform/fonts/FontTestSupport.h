// What the font tests share: logical fonts, a FreeType face opened directly (the reference the
// results are checked against), the true glyph curves sampled densely, feedback-buffer parsing.
#pragma once

#include "platform/fonts/FontMatch.h"
#include "platform/wintypes/WinTypes.h"

#include <GL/gl.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <vector>

using namespace openglpanel::fonts;

struct PlanePoint {
    double x = 0;
    double y = 0;
};
using Polyline = std::vector<PlanePoint>;

LOGFONTA MakeLogFont(const char* faceName, LONG height, LONG weight = FW_NORMAL, bool italic = false);

// A face opened with FreeType alone, from the file fontconfig gives for a family name.
class ReferenceFace {
public:
    explicit ReferenceFace(const char* family);
    ~ReferenceFace();
    ReferenceFace(const ReferenceFace&) = delete;
    ReferenceFace& operator=(const ReferenceFace&) = delete;

    FT_Face face = nullptr;
    double UnitsPerEm() const { return face->units_per_EM; }
    // Loads the glyph of a Unicode character unscaled; its outline is then in face->glyph.
    void LoadUnscaled(char32_t character) const;

private:
    FT_Library library = nullptr;
};

// The glyph's contours as the true curves, walked from FreeType's points and tags (implied
// on-curve points between conic controls included), each curve sampled at samplesPerCurve
// parameter steps, scaled to em units.
std::vector<Polyline> SampleTrueContours(const FT_Outline& outline, int samplesPerCurve, double scale);

double DistanceToSegment(PlanePoint p, PlanePoint a, PlanePoint b);
// Distance from p to the nearest segment of any of the segments' list (pairs of points).
double DistanceToSegments(PlanePoint p, const std::vector<std::pair<PlanePoint, PlanePoint>>& segments);
// Non-zero winding number of p against closed polylines.
int WindingNumber(PlanePoint p, const std::vector<Polyline>& contours);

// One primitive read back from a feedback buffer of type GL_3D or GL_3D_COLOR (RGBA).
struct FeedbackPrimitive {
    GLenum token = 0; // GL_POINT_TOKEN, GL_LINE_TOKEN (resets too), GL_POLYGON_TOKEN, GL_BITMAP_TOKEN, ...
    bool lineReset = false;
    std::vector<PlanePoint> vertices; // window x and y
    std::vector<double> depths;       // window z
    std::vector<double> reds;         // red of each vertex, GL_3D_COLOR only
};
std::vector<FeedbackPrimitive> ParseFeedback(const std::vector<GLfloat>& buffer, bool withColor = false);
