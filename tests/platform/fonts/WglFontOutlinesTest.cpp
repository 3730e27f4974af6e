// wglUseFontOutlinesA on a real GL context: what its lists draw (read back in feedback mode),
// where they leave the model-view matrix, and the metrics, against FreeType's own data.
#include "platform/winapi/TestSeam.h"
#include "tests/platform/fonts/FontListFixture.h"
#include "tests/platform/fonts/FontTestSupport.h"

#include <GL/glu.h>

#include <cmath>
#include <ostream>
#include <vector>

using namespace openglpanel::winapi;
using namespace openglpanel::fonts;

namespace {

using Segments = std::vector<std::pair<PlanePoint, PlanePoint>>;

// Feedback coordinates are window coordinates; a large viewport over a small em range keeps
// them precise to about 1e-7 em.
constexpr double viewMinX = -0.25, viewMinY = -0.5, viewSpan = 1.5;
constexpr int viewportSize = 8192;

class WglFontOutlinesTest : public FontListFixture {
protected:
    void SetUp() override
    {
        FontListFixture::SetUp();
        if (HasFatalFailure())
            return;
        GLint dims[2] = {};
        glGetIntegerv(GL_MAX_VIEWPORT_DIMS, dims);
        ASSERT_GE(dims[0], viewportSize);
    }

    void Build(const char* face, float deviation, float extrusion, int format)
    {
        SelectFont(MakeLogFont(face, -20));
        ASSERT_EQ(wglUseFontOutlinesA(dc, firstCode, codeCount, listBase, deviation, extrusion, format,
                                      metrics.data()),
                  TRUE);
    }

    // Em units straight onto the big viewport, looking down -z.
    static void UseEmProjection()
    {
        glViewport(0, 0, viewportSize, viewportSize);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(viewMinX, viewMinX + viewSpan, viewMinY, viewMinY + viewSpan, -2, 2);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    static PlanePoint EmOf(PlanePoint window)
    {
        return {viewMinX + window.x / viewportSize * viewSpan, viewMinY + window.y / viewportSize * viewSpan};
    }

    std::vector<FeedbackPrimitive> Draw(unsigned code) const
    {
        return ParseFeedback(CaptureFeedback(GL_3D, [&] { glCallList(ListOf(code)); }));
    }

    std::vector<GLYPHMETRICSFLOAT> metrics = std::vector<GLYPHMETRICSFLOAT>(codeCount);
};

double PolygonArea(const std::vector<PlanePoint>& polygon)
{
    double twice = 0;
    for (std::size_t i = 0, n = polygon.size(); i < n; ++i)
        twice += polygon[i].x * polygon[(i + 1) % n].y - polygon[(i + 1) % n].x * polygon[i].y;
    return twice / 2;
}

// Area of a glyph's ink from its true curves, sampled finely.
double TrueInkArea(const ReferenceFace& reference, char32_t character)
{
    reference.LoadUnscaled(character);
    double area = 0;
    for (const Polyline& contour :
         SampleTrueContours(reference.face->glyph->outline, 200, 1.0 / reference.UnitsPerEm()))
        area += PolygonArea(contour);
    return std::fabs(area);
}

// ---- Lines: the drawn polyline against the true curves ----------------------------------------

struct DeviationCase {
    const char* face;   // as asked for
    const char* family; // as installed
    char32_t character; // a Windows-1252 code below 0x80 here
    float deviation;    // 0: one design unit
};

std::ostream& operator<<(std::ostream& out, const DeviationCase& c)
{
    return out << c.face << " U+" << std::hex << static_cast<unsigned>(c.character) << std::dec
               << " deviation " << c.deviation;
}

class OutlineDeviationTest : public WglFontOutlinesTest,
                             public ::testing::WithParamInterface<DeviationCase> {};

TEST_P(OutlineDeviationTest, DrawnLinesStayWithinTheDeviation)
{
    const DeviationCase& c = GetParam();
    Build(c.face, c.deviation, 0.5f, WGL_FONT_LINES);
    UseEmProjection();
    const auto primitives = Draw(static_cast<unsigned>(c.character));

    Segments drawn;
    for (const FeedbackPrimitive& p : primitives) {
        ASSERT_EQ(p.token, static_cast<GLenum>(GL_LINE_TOKEN));
        drawn.push_back({EmOf(p.vertices[0]), EmOf(p.vertices[1])});
        EXPECT_NEAR(p.depths[0], 0.5, 1e-6); // z = 0 in the middle of the depth range
    }
    ASSERT_FALSE(drawn.empty());

    ReferenceFace reference(c.family);
    reference.LoadUnscaled(c.character);
    const double scale = 1.0 / reference.UnitsPerEm();
    const double deviation = c.deviation > 0 ? c.deviation : scale;
    const auto truth = SampleTrueContours(reference.face->glyph->outline, 400, scale);
    Segments trueSegments;
    for (const Polyline& contour : truth)
        for (std::size_t i = 0; i < contour.size(); ++i)
            trueSegments.push_back({contour[i], contour[(i + 1) % contour.size()]});

    double curveToLines = 0, linesToCurve = 0;
    for (const Polyline& contour : truth)
        for (const PlanePoint& p : contour)
            curveToLines = std::fmax(curveToLines, DistanceToSegments(p, drawn));
    for (const auto& [a, b] : drawn)
        linesToCurve = std::fmax(linesToCurve, DistanceToSegments(a, trueSegments));
    EXPECT_LE(curveToLines, deviation + 1e-6);
    EXPECT_LT(linesToCurve, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Glyphs, OutlineDeviationTest,
                         ::testing::Values(DeviationCase{"Arial", "Liberation Sans", U'O', 0.02f},
                                           DeviationCase{"Arial", "Liberation Sans", U'S', 0.004f},
                                           DeviationCase{"Arial", "Liberation Sans", U'S', 0.0f},
                                           DeviationCase{"Helvetica", "Nimbus Sans", U'S', 0.01f},
                                           DeviationCase{"Helvetica", "Nimbus Sans", U'O', 0.0f}));

// ---- Metrics and the advance ----------------------------------------------------------------

struct MetricsCase {
    unsigned code;
    char32_t character;
};

std::ostream& operator<<(std::ostream& out, const MetricsCase& c)
{
    return out << "code 0x" << std::hex << c.code;
}

class OutlineMetricsTest : public WglFontOutlinesTest, public ::testing::WithParamInterface<MetricsCase> {};

TEST_P(OutlineMetricsTest, AdvanceIsFreeTypesAndTheListMovesOnByIt)
{
    Build("Arial", 0.001f, 0.1f, WGL_FONT_POLYGONS);
    ReferenceFace reference("Liberation Sans");
    reference.LoadUnscaled(GetParam().character);
    const double advance = reference.face->glyph->metrics.horiAdvance / reference.UnitsPerEm();

    const GLYPHMETRICSFLOAT& m = metrics[GetParam().code - firstCode];
    EXPECT_NEAR(m.gmfCellIncX, advance, 1e-4);
    EXPECT_EQ(m.gmfCellIncY, 0.0f);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glCallList(ListOf(GetParam().code));
    GLfloat matrix[16] = {};
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
    EXPECT_FLOAT_EQ(matrix[12], m.gmfCellIncX);
    EXPECT_FLOAT_EQ(matrix[13], 0.0f);
    EXPECT_FLOAT_EQ(matrix[14], 0.0f);
}

TEST_P(OutlineMetricsTest, BlackBoxIsTheInkThatIsDrawn)
{
    Build("Arial", 0.00005f, 0.0f, WGL_FONT_POLYGONS);
    UseEmProjection();
    const auto primitives = Draw(GetParam().code);
    const GLYPHMETRICSFLOAT& m = metrics[GetParam().code - firstCode];
    if (GetParam().character == U' ') {
        EXPECT_TRUE(primitives.empty());
        EXPECT_EQ(m.gmfBlackBoxX, 0.0f);
        EXPECT_EQ(m.gmfBlackBoxY, 0.0f);
        return;
    }
    ASSERT_FALSE(primitives.empty());
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const FeedbackPrimitive& p : primitives) {
        for (const PlanePoint& window : p.vertices) {
            const PlanePoint em = EmOf(window);
            minX = std::fmin(minX, em.x), maxX = std::fmax(maxX, em.x);
            minY = std::fmin(minY, em.y), maxY = std::fmax(maxY, em.y);
        }
    }
    // The drawn vertices lie on the curves, so they reach the ink box to within the deviation.
    const double tolerance = 0.00005 + 1e-6;
    EXPECT_NEAR(m.gmfptGlyphOrigin.x, minX, tolerance);
    EXPECT_NEAR(m.gmfptGlyphOrigin.y, maxY, tolerance);
    EXPECT_NEAR(m.gmfBlackBoxX, maxX - minX, 2 * tolerance);
    EXPECT_NEAR(m.gmfBlackBoxY, maxY - minY, 2 * tolerance);
}

INSTANTIATE_TEST_SUITE_P(Codes, OutlineMetricsTest,
                         ::testing::Values(MetricsCase{'W', U'W'}, MetricsCase{'i', U'i'},
                                           MetricsCase{'O', U'O'}, MetricsCase{'g', U'g'},
                                           MetricsCase{' ', U' '}, MetricsCase{0x80, U'€'},
                                           MetricsCase{0xC9, U'É'}));

// ---- Polygons: faces that show from the front and from the back -----------------------------

struct MeshPoint {
    double x = 0, y = 0, z = 0;
};

// Newell's normal of a polygon, unit length, on the side from which its corners turn
// counter-clockwise.
MeshPoint PlaneNormal(const std::vector<MeshPoint>& corners)
{
    MeshPoint n;
    for (std::size_t i = 0, count = corners.size(); i < count; ++i) {
        const MeshPoint &a = corners[i], &b = corners[(i + 1) % count];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    return length > 0 ? MeshPoint{n.x / length, n.y / length, n.z / length} : n;
}

struct SolidCase {
    const char* face;
    const char* family;
    char32_t character;
};

std::ostream& operator<<(std::ostream& out, const SolidCase& c)
{
    return out << c.face << " U+" << std::hex << static_cast<unsigned>(c.character);
}

// A face that survived back-face culling, in eye coordinates (the ortho view maps them linearly).
struct VisibleFace {
    std::vector<MeshPoint> corners;
    std::vector<double> reds; // lit colour at each corner
    double projectedArea = 0;
    MeshPoint facing; // unit normal of the corners' plane, towards the viewer
};

class ExtrudedGlyphTest : public WglFontOutlinesTest, public ::testing::WithParamInterface<SolidCase> {
protected:
    static constexpr double extrusion = 0.25;

    // Draws the glyph centred in the view, turned by angle degrees about axis, lit by a light
    // shining from the viewer, with the caller's winding set the wrong way round on purpose.
    std::vector<VisibleFace> DrawTurned(double angle, double axisX, double axisY) const
    {
        UseEmProjection();
        glTranslated(0.5, 0.25, 0);
        glRotated(angle, axisX, axisY, 0);
        glTranslated(-0.4, -0.35, extrusion / 2);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW); // the glyph lists must not depend on it
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        const GLfloat towardsViewer[4] = {0, 0, 1, 0};
        glLightfv(GL_LIGHT0, GL_POSITION, towardsViewer);
        glPopMatrix();
        const auto primitives = ParseFeedback(
            CaptureFeedback(GL_3D_COLOR,
                            [&] { glCallList(ListOf(static_cast<unsigned>(GetParam().character))); }),
            true);
        glDisable(GL_LIGHTING);
        glDisable(GL_CULL_FACE);

        std::vector<VisibleFace> faces;
        for (const FeedbackPrimitive& p : primitives) {
            if (p.token != GL_POLYGON_TOKEN)
                continue;
            VisibleFace face;
            std::vector<PlanePoint> flat;
            for (std::size_t k = 0; k < p.vertices.size(); ++k) {
                const PlanePoint em = EmOf(p.vertices[k]);
                flat.push_back(em);
                face.corners.push_back({em.x, em.y, (0.5 - p.depths[k]) * 4}); // glOrtho near -2, far 2
            }
            face.reds = p.reds;
            face.projectedArea = std::fabs(PolygonArea(flat));
            face.facing = PlaneNormal(face.corners);
            faces.push_back(face);
        }
        return faces;
    }

    static double Area(const std::vector<VisibleFace>& faces)
    {
        double area = 0;
        for (const VisibleFace& face : faces)
            area += face.projectedArea;
        return area;
    }
};

// Side walls seen edge-on may survive culling with a rounding error of area: the checks below
// look at faces with an area to speak of.
constexpr double someArea = 1e-7;

TEST_P(ExtrudedGlyphTest, FrontFaceShowsFromThePlusZSideAndBackFaceFromTheOther)
{
    Build(GetParam().face, 0.0f, static_cast<float>(extrusion), WGL_FONT_POLYGONS);
    ReferenceFace reference(GetParam().family);
    const double ink = TrueInkArea(reference, GetParam().character);

    // Turned round, the face at z = -extrusion is the one nearer the viewer; either way the face
    // seen lies at eye z = extrusion / 2 once the glyph is centred.
    for (double angle : {0.0, 180.0}) {
        SCOPED_TRACE(angle);
        const auto faces = DrawTurned(angle, 0, 1);
        EXPECT_NEAR(Area(faces), ink, ink * 0.01);
        for (const VisibleFace& face : faces) {
            if (face.projectedArea <= someArea)
                continue;
            for (const MeshPoint& corner : face.corners)
                EXPECT_NEAR(corner.z, extrusion / 2, 1e-6);
        }
    }
}

// Every face seen is lit as its own plane faces: its normal points the way it is wound to face,
// out of the solid. A face whose normal pointed inward would get the ambient light only.
TEST_P(ExtrudedGlyphTest, NormalsPointOutOfTheSolid)
{
    Build(GetParam().face, 0.002f, static_cast<float>(extrusion), WGL_FONT_POLYGONS);
    const struct {
        double angle, axisX, axisY;
    } views[] = {{0, 0, 1}, {180, 0, 1}, {-90, 0, 1}, {90, 0, 1}, {90, 1, 0}, {-90, 1, 0}, {35, 1, 1}};
    const double ambient = 0.2 * 0.2, diffuse = 0.8; // GL's default light model and material
    for (const auto& view : views) {
        SCOPED_TRACE(testing::Message() << view.angle << " about " << view.axisX << "," << view.axisY);
        const auto faces = DrawTurned(view.angle, view.axisX, view.axisY);
        double sideArea = 0;
        int wrongLight = 0;
        for (const VisibleFace& face : faces) {
            if (face.projectedArea < someArea)
                continue;
            const double expected = ambient + diffuse * face.facing.z;
            for (double red : face.reds)
                wrongLight += std::fabs(red - expected) > 2e-3;
            if (std::fabs(face.facing.z) < 0.999)
                sideArea += face.projectedArea;
        }
        EXPECT_EQ(wrongLight, 0);
        if (view.angle == 90 || view.angle == -90) {
            EXPECT_GT(sideArea, 0.2 * extrusion); // the walls are what shows from the side
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, ExtrudedGlyphTest,
                         ::testing::Values(SolidCase{"Arial", "Liberation Sans", U'O'},
                                           SolidCase{"Arial", "Liberation Sans", U'B'},
                                           SolidCase{"Helvetica", "Nimbus Sans", U'O'},
                                           SolidCase{"Helvetica", "Nimbus Sans", U'8'}));

// ---- Failures ---------------------------------------------------------------------------------

TEST_F(WglFontOutlinesTest, FailsAsWindowsReports)
{
    SelectFont(MakeLogFont("Arial", -20));
    GLYPHMETRICSFLOAT* out = metrics.data();
    struct Case {
        const char* what;
        std::function<BOOL()> call;
        DWORD error;
    };
    const std::vector<Case> cases = {
        {"unknown format", [&] { return wglUseFontOutlinesA(dc, 32, 4, listBase, 0, 0.1f, 2, out); },
         ERROR_INVALID_PARAMETER},
        {"negative extrusion",
         [&] { return wglUseFontOutlinesA(dc, 32, 4, listBase, 0, -0.1f, WGL_FONT_POLYGONS, out); },
         ERROR_INVALID_PARAMETER},
        {"null device context",
         [&] { return wglUseFontOutlinesA(nullptr, 32, 4, listBase, 0, 0.1f, WGL_FONT_POLYGONS, out); },
         ERROR_INVALID_HANDLE},
        {"list 0", [&] { return wglUseFontOutlinesA(dc, 32, 4, 0, 0, 0.1f, WGL_FONT_POLYGONS, out); },
         ERROR_INVALID_PARAMETER},
        {"no current context",
         [&] {
             ReleaseCurrent();
             const BOOL result = wglUseFontOutlinesA(dc, 32, 4, listBase, 0, 0.1f, WGL_FONT_POLYGONS, out);
             MakeCurrent();
             return result;
         },
         ERROR_INVALID_HANDLE},
        {"planned failure",
         [&] {
             test_seam::FailCall("wglUseFontOutlinesA", ERROR_NOT_ENOUGH_MEMORY);
             return wglUseFontOutlinesA(dc, 32, 4, listBase, 0, 0.1f, WGL_FONT_POLYGONS, out);
         },
         ERROR_NOT_ENOUGH_MEMORY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(c.call(), FALSE);
        EXPECT_EQ(GetLastError(), c.error);
    }
    test_seam::ClearFailures();
}

TEST_F(WglFontOutlinesTest, MetricsMayBeLeftOut)
{
    SelectFont(MakeLogFont("Arial", -20));
    ASSERT_EQ(wglUseFontOutlinesA(dc, 65, 3, listBase, 0.01f, 0.1f, WGL_FONT_POLYGONS, nullptr), TRUE);
    UseEmProjection();
    EXPECT_FALSE(Draw(firstCode).empty()); // list listBase holds 'A' here
}

} // namespace
