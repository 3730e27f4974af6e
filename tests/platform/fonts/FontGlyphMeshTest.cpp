// The extruded glyph solid, checked on its own: faces wound the right way, covering the ink, and
// every side wall facing out of the glyph. The GLU tessellator needs no display.
#include "platform/fonts/FontGlyphMesh.h"
#include "tests/platform/fonts/FontTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

using namespace openglpanel::fonts;

namespace {

// Half the cross product of the edges (b−a) and (c−a), taken in the xy plane only. It is positive
// when the corners run counter-clockwise seen from +z, so its sign gives the winding and half of
// it the area: (0,0),(1,0),(0,1) gives 1.
double TwiceAreaXY(const MeshTriangle& t)
{
    const MeshVertex &a = t.corner[0], &b = t.corner[1], &c = t.corner[2];
    return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
}

// Adds the signed areas of all contours and halves the absolute total. The absolute value makes
// the result the same whichever way round the face winds its outer contours.
double InkArea(const std::vector<OutlineContour>& contours)
{
    double twice = 0;
    for (const OutlineContour& contour : contours)
        twice += TwiceSignedArea(contour);
    return std::fabs(twice) / 2;
}

// Copies each contour's points into a Polyline, the form WindingNumber takes; the edge from the
// last point back to the first stays implied.
std::vector<Polyline> AsPolylines(const std::vector<OutlineContour>& contours)
{
    std::vector<Polyline> lines;
    for (const OutlineContour& contour : contours) {
        Polyline line;
        for (const OutlinePoint& p : contour)
            line.push_back({p.x, p.y});
        lines.push_back(line);
    }
    return lines;
}

// One parameter: the installed family to open and the character whose glyph is meshed.
struct MeshCase {
    const char* family;
    char32_t character;
};

// Lets gtest print the case in the names and messages of failing parameters.
std::ostream& operator<<(std::ostream& out, const MeshCase& c)
{
    return out << c.family << " U+" << std::hex << static_cast<unsigned>(c.character);
}

class GlyphMeshTest : public ::testing::TestWithParam<MeshCase> {
protected:
    // Opens a fresh ReferenceFace, which throws if the family is not installed, and loads the
    // glyph in design units. The glyph is flattened to within 2 design units, and points are
    // scaled by 1/unitsPerEm so that meshes are in em units.
    std::vector<OutlineContour> Contours()
    {
        ReferenceFace reference(GetParam().family);
        reference.LoadUnscaled(GetParam().character);
        return FlattenOutline(reference.face->glyph->outline, 2.0, 1.0 / reference.UnitsPerEm());
    }
};

// The front triangles lie at z = 0 and the back ones at −depth, mirrored, with as many triangles
// as the front. Each face's total area must equal the ink area to a relative 1e-9, so no part is
// missed or covered twice.
TEST_P(GlyphMeshTest, FrontAndBackFacesCoverTheInkFacingOutward)
{
    const auto contours = Contours();
    GlyphMesh mesh;
    ASSERT_TRUE(BuildGlyphMesh(contours, 0.1, mesh));
    ASSERT_FALSE(mesh.front.empty());
    ASSERT_EQ(mesh.back.size(), mesh.front.size());

    double frontArea = 0, backArea = 0;
    for (const MeshTriangle& t : mesh.front) {
        EXPECT_GE(TwiceAreaXY(t), 0); // counter-clockwise seen from +z
        for (const MeshVertex& v : t.corner)
            EXPECT_EQ(v.z, 0);
        frontArea += TwiceAreaXY(t) / 2;
    }
    for (const MeshTriangle& t : mesh.back) {
        EXPECT_LE(TwiceAreaXY(t), 0); // so counter-clockwise seen from -z
        for (const MeshVertex& v : t.corner)
            EXPECT_DOUBLE_EQ(v.z, -0.1);
        backArea -= TwiceAreaXY(t) / 2;
    }
    const double ink = InkArea(contours);
    EXPECT_NEAR(frontArea, ink, ink * 1e-9);
    EXPECT_NEAR(backArea, ink, ink * 1e-9);
}

// Expects one wall quad per contour edge; since each contour closes on itself, that is the total
// number of contour points.
TEST_P(GlyphMeshTest, SideWallsFaceOutOfTheGlyph)
{
    const auto contours = Contours();
    GlyphMesh mesh;
    ASSERT_TRUE(BuildGlyphMesh(contours, 0.25, mesh));
    std::size_t edges = 0;
    for (const OutlineContour& contour : contours)
        edges += contour.size();
    ASSERT_EQ(mesh.sides.size(), edges);

    const auto outline = AsPolylines(contours);
    int inward = 0, badlyWound = 0;
    for (const MeshQuad& quad : mesh.sides) {
        const MeshVertex& n = quad.normal;
        ASSERT_NEAR(std::hypot(n.x, n.y), 1.0, 1e-12);
        ASSERT_EQ(n.z, 0);
        // The wall's edge on the front face, stepped a little either side along the normal.
        std::vector<MeshVertex> top;
        // The two corners at z = 0 are the wall's edge on the front face; the other two must sit
        // at −0.25.
        for (const MeshVertex& v : quad.corner)
            if (v.z == 0)
                top.push_back(v);
        ASSERT_EQ(top.size(), 2u);
        for (const MeshVertex& v : quad.corner) {
            if (v.z != 0) {
                ASSERT_DOUBLE_EQ(v.z, -0.25);
            }
        }
        const double length = std::hypot(top[1].x - top[0].x, top[1].y - top[0].y);
        // The step is 1% of the edge length, so an edge 0.1 em long is probed 0.001 em either side
        // of its middle. The outer probe must have winding 0 and the inner one non-zero; anything
        // else counts as facing inward.
        const double step = 0.01 * length;
        const PlanePoint middle{(top[0].x + top[1].x) / 2, (top[0].y + top[1].y) / 2};
        if (WindingNumber({middle.x + step * n.x, middle.y + step * n.y}, outline) != 0 ||
            WindingNumber({middle.x - step * n.x, middle.y - step * n.y}, outline) == 0)
            ++inward;
        // Counter-clockwise seen from outside: the corners turn about the normal.
        const MeshVertex &a = quad.corner[0], &b = quad.corner[1], &c = quad.corner[2];
        // Cross product of two successive quad edges. A positive dot product with the normal means
        // the corners turn counter-clockwise seen from the side the normal points to.
        const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z, vx = c.x - b.x, vy = c.y - b.y,
                     vz = c.z - b.z;
        const double turn[3] = {uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx};
        if (turn[0] * n.x + turn[1] * n.y + turn[2] * n.z <= 0)
            ++badlyWound;
    }
    EXPECT_EQ(inward, 0);
    EXPECT_EQ(badlyWound, 0);
}

// A depth of 0 must give the front triangles and nothing else.
TEST_P(GlyphMeshTest, NoExtrusionGivesTheFrontFaceOnly)
{
    GlyphMesh mesh;
    ASSERT_TRUE(BuildGlyphMesh(Contours(), 0, mesh));
    EXPECT_FALSE(mesh.front.empty());
    EXPECT_TRUE(mesh.back.empty());
    EXPECT_TRUE(mesh.sides.empty());
}

// TrueType (outer contours clockwise) and CFF (counter-clockwise) faces, with and without holes.
INSTANTIATE_TEST_SUITE_P(Glyphs, GlyphMeshTest,
                         ::testing::Values(MeshCase{"Liberation Sans", U'O'},
                                           MeshCase{"Liberation Sans", U'B'},
                                           MeshCase{"Liberation Sans", U'8'},
                                           MeshCase{"Liberation Serif", U'g'}, MeshCase{"Nimbus Sans", U'O'},
                                           MeshCase{"Nimbus Sans", U'8'}, MeshCase{"Nimbus Sans", U'W'}));

// The union of two 2×2 squares overlapping in a 1×1 square has area 4 + 4 − 1 = 7, so the overlap
// must be filled exactly once.
TEST(GlyphMesh, OverlappingContoursFillTheirUnion)
{
    // Two squares drawn the same way round, crossing: the tessellator must add the crossing points.
    const std::vector<OutlineContour> squares = {{{0, 0}, {2, 0}, {2, 2}, {0, 2}},
                                                 {{1, 1}, {3, 1}, {3, 3}, {1, 3}}};
    GlyphMesh mesh;
    ASSERT_TRUE(BuildGlyphMesh(squares, 0.5, mesh));
    double area = 0;
    for (const MeshTriangle& t : mesh.front)
        area += TwiceAreaXY(t) / 2;
    EXPECT_NEAR(area, 7.0, 1e-12);
}

// The outer square runs clockwise and the inner one counter-clockwise, so the inner one is a hole:
// 16 − 4 = 12.
TEST(GlyphMesh, OppositeContourCutsAHole)
{
    const std::vector<OutlineContour> ring = {{{0, 0}, {0, 4}, {4, 4}, {4, 0}},
                                              {{1, 1}, {3, 1}, {3, 3}, {1, 3}}};
    GlyphMesh mesh;
    ASSERT_TRUE(BuildGlyphMesh(ring, 0.5, mesh));
    double area = 0;
    for (const MeshTriangle& t : mesh.front)
        area += TwiceAreaXY(t) / 2;
    EXPECT_NEAR(area, 12.0, 1e-12);
}

} // namespace
