// The boat through OpenGL's feedback mode: every vertex it sends, taken back to world coordinates,
// with an orthographic view that clips nothing and the light off, so colours arrive as given.
#include "scene/Scene.h"
#include "tests/scene/Feedback.h"
#include "tests/support/GlContextFixture.h"

#include <GL/gl.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

namespace {

struct Colour {
    float r, g, b, a;
};

struct WorldVertex {
    Point3 position;
    Colour colour;
    float s, t;
};

struct WorldPrimitive {
    FeedbackPrimitive::Kind kind;
    std::vector<WorldVertex> vertices;
};

// (x, y) turned by angle radians about z.
Point3 Turned(double x, double y, double z, double angle)
{
    return {x * std::cos(angle) - y * std::sin(angle), x * std::sin(angle) + y * std::cos(angle), z};
}

Point3 Plus(const Point3& a, const Point3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

double Distance(const Point3& a, const Point3& b)
{
    return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
}

MATCHER_P2(IsNear, expected, tolerance, "")
{
    *result_listener << "(" << arg.x << ", " << arg.y << ", " << arg.z << ")";
    return Distance(arg, expected) <= tolerance;
}

} // namespace

class DrawBoatTest : public GlContextFixture {
protected:
    static Etat Boat(float x, float y, float theta, double V = 10, double fv = 0, double fg = 0)
    {
        Etat etat;
        InitEtat(etat);
        etat.x = x;
        etat.y = y;
        etat.theta = theta;
        etat.V = V;
        etat.fv = fv;
        etat.fg = fg;
        return etat;
    }

    // The boat as drawn with those sail and rudder angles, in world coordinates.
    static std::vector<WorldPrimitive> Draw(const Etat& etat, float deltav = 0, float deltag = 0)
    {
        UseOrthographicView(20);
        const WindowToObject toWorld = WindowToObject::Current();
        std::vector<WorldPrimitive> world;
        for (const FeedbackPrimitive& primitive :
             CaptureFeedbackPrimitives([&] { DrawBoat(etat, deltav, deltag); })) {
            WorldPrimitive converted{primitive.kind, {}};
            for (const FeedbackVertex& vertex : primitive.vertices) {
                const Colour colour{vertex.colour[0], vertex.colour[1], vertex.colour[2], vertex.colour[3]};
                converted.vertices.push_back({toWorld(vertex), colour, vertex.texture[0], vertex.texture[1]});
            }
            world.push_back(std::move(converted));
        }
        return world;
    }

    static std::vector<WorldPrimitive> Lines(const std::vector<WorldPrimitive>& primitives)
    {
        std::vector<WorldPrimitive> lines;
        for (const WorldPrimitive& primitive : primitives) {
            if (primitive.kind == FeedbackPrimitive::Line) {
                lines.push_back(primitive);
            }
        }
        return lines;
    }

    // The vertices drawn with texture coordinates (s, t); the boat's parts each have some of their own.
    static std::vector<WorldVertex> WithTexture(const std::vector<WorldPrimitive>& primitives, float s,
                                                float t)
    {
        std::vector<WorldVertex> found;
        for (const WorldPrimitive& primitive : primitives) {
            for (const WorldVertex& vertex : primitive.vertices) {
                if (primitive.kind == FeedbackPrimitive::Polygon && std::abs(vertex.s - s) < 1e-5f &&
                    std::abs(vertex.t - t) < 1e-5f) {
                    found.push_back(vertex);
                }
            }
        }
        return found;
    }

    // Only the sail's texture coordinates go beyond 1; every triangle of its fan has one such vertex.
    static std::vector<WorldPrimitive> SailTriangles(const std::vector<WorldPrimitive>& primitives)
    {
        std::vector<WorldPrimitive> sail;
        std::copy_if(primitives.begin(), primitives.end(), std::back_inserter(sail),
                     [](const WorldPrimitive& p) {
                         return std::any_of(p.vertices.begin(), p.vertices.end(),
                                            [](const WorldVertex& v) { return v.s > 1.01f; });
                     });
        return sail;
    }
};

TEST_F(DrawBoatTest, WindArrowPointsDownWindFromBesideTheBoatAndFlickersByAThird)
{
    const double halfPi = 3.1415927 / 2;
    const struct {
        double V;
        float x, y, theta;
        double shaftEnds[2]; // y of the shaft's end, relative to the boat, for r = 0 and r = 1
        double tips[2];
    } cases[] = {
        {0, 0, 0, 0, {-3.8333, -4.1667}, {-5.3333, -5.6667}},
        {10, 0, 0, 0, {-7.1667, -7.5}, {-8.6667, -9}},
        {20, 0, 0, 0, {-10.5, -10.8333}, {-12, -12.3333}},
        // It keeps the world's axes whatever the heading.
        {10, 2, -3, static_cast<float>(halfPi), {-7.1667, -7.5}, {-8.6667, -9}},
        {10, -1, 1, 2.5f, {-7.1667, -7.5}, {-8.6667, -9}},
    };
    std::srand(1);
    for (const auto& c : cases) {
        SCOPED_TRACE("V = " + std::to_string(c.V) + ", theta = " + std::to_string(c.theta));
        std::set<int> seen;
        for (int draw = 0; draw < 32; ++draw) {
            const std::vector<WorldPrimitive> lines = Lines(Draw(Boat(c.x, c.y, c.theta, c.V)));
            ASSERT_EQ(lines.size(), 8u) << "seven arrow segments and the rudder force line";
            const Point3 start = lines[0].vertices[0].position;
            const Point3 shaftEnd = lines[0].vertices[1].position;
            const Point3 tip = lines[2].vertices[1].position;
            ASSERT_THAT(start, IsNear(Point3{c.x + 3.0, c.y - 4.0, 13}, 1e-4));
            const int r = std::abs(shaftEnd.y - c.y - c.shaftEnds[0]) < 1e-3 ? 0 : 1;
            seen.insert(r);
            ASSERT_THAT(shaftEnd, IsNear(Point3{c.x + 3.0, c.y + c.shaftEnds[r], 13}, 1e-3));
            ASSERT_THAT(tip, IsNear(Point3{c.x + 3.0, c.y + c.tips[r], 12.5}, 1e-3));
            for (int segment = 0; segment < 7; ++segment) {
                for (const WorldVertex& vertex : lines[segment].vertices) {
                    EXPECT_NEAR(vertex.position.x, c.x + 3.0, 1e-4) << "segment " << segment;
                    EXPECT_NEAR(vertex.colour.g, 0.7, 1e-3);
                    EXPECT_EQ(vertex.colour.r + vertex.colour.b, 0);
                }
            }
            // The arrow closes on itself: each segment starts where the one before ends.
            for (int segment = 1; segment < 7; ++segment) {
                EXPECT_THAT(lines[segment].vertices[0].position,
                            IsNear(lines[segment - 1].vertices[1].position, 1e-4));
            }
            EXPECT_THAT(lines[6].vertices[1].position, IsNear(start, 1e-4));
        }
        EXPECT_EQ(seen, (std::set<int>{0, 1})) << "both lengths come up";
    }
}

TEST_F(DrawBoatTest, SailBulgesWithItsForceAndTurnsWithTheSailAngle)
{
    const struct {
        double fv;
        double b; // the bulge: −atan(0.002 fv)
        float deltav;
    } cases[] = {
        {0, 0, 0},          {500, -0.7854, 0}, {3449.135, -1.4268, 0},
        {1e12, -1.5708, 0}, {0, 0, 0.2f},      {500, -0.7854, 0.2f},
    };
    // Leech points by their texture coordinates: rig-frame x, the factor of b, z.
    const struct {
        float s;
        double x, bulge, z;
    } leech[] = {{3, 0, 0, 12}, {2.4f, -1, 1.5, 10}, {1.8f, -2, 2, 8}, {1.2f, -3, 2, 6}, {0.6f, -4, 1.5, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE("fv = " + std::to_string(c.fv) + ", deltav = " + std::to_string(c.deltav));
        const std::vector<WorldPrimitive> boat = Draw(Boat(0, 0, 0, 10, c.fv), c.deltav);
        for (const auto& point : leech) {
            const std::vector<WorldVertex> found = WithTexture(SailTriangles(boat), point.s, 0);
            ASSERT_FALSE(found.empty()) << "sail point with s = " << point.s;
            // The rig frame stands at the mast foot (5, 0, 0), moved 0.01 off the hull.
            const Point3 expected =
                Plus({5, -0.01, 0.01}, Turned(point.x, point.bulge * c.b, point.z, c.deltav));
            for (const WorldVertex& vertex : found) {
                EXPECT_THAT(vertex.position, IsNear(expected, 2e-4)) << "s = " << point.s;
                EXPECT_LE(std::abs(Turned(vertex.position.x - 5, vertex.position.y + 0.01, 0, -c.deltav).y),
                          3.1416);
                EXPECT_NEAR(vertex.colour.a, 0.9, 1e-3) << "the sail's own alpha";
            }
        }
    }
}

TEST_F(DrawBoatTest, RudderForceLineAndTillerTurnWithTheRudder)
{
    const double halfPi = 3.1415927 / 2;
    const struct {
        double fg;
        float deltag;
        double length; // fg / 300, towards +y of the rudder frame
    } cases[] = {
        {300, 0, 1},
        {-150, 0, -0.5},
        {300, static_cast<float>(halfPi), 1},
        {600, -0.3f, 2},
    };
    const Point3 pivot{-1, -0.01, 0.01}; // on the transom, 0.01 off the hull
    for (const auto& c : cases) {
        SCOPED_TRACE("fg = " + std::to_string(c.fg) + ", deltag = " + std::to_string(c.deltag));
        const std::vector<WorldPrimitive> boat = Draw(Boat(0, 0, 0, 10, 0, c.fg), 0.2f, c.deltag);

        const std::vector<WorldPrimitive> lines = Lines(boat);
        ASSERT_EQ(lines.size(), 8u);
        const WorldPrimitive& forceLine = lines[7];
        EXPECT_THAT(forceLine.vertices[0].position, IsNear(Plus(pivot, Turned(-1, 0, 0.5, c.deltag)), 1e-4));
        EXPECT_THAT(forceLine.vertices[1].position,
                    IsNear(Plus(pivot, Turned(-1, c.length, 0.5, c.deltag)), 1e-4));
        EXPECT_NEAR(forceLine.vertices[0].colour.r, 1, 1e-3);
        EXPECT_NEAR(forceLine.vertices[0].colour.g, 1, 1e-3);
        EXPECT_NEAR(forceLine.vertices[0].colour.b, 0, 1e-3);

        // The tiller is what is drawn after the force line, the last line, short of the mast at x = 5.
        double from = 1e9, to = -1e9;
        const auto forceLineAt = std::find_if(boat.rbegin(), boat.rend(), [](const WorldPrimitive& p) {
                                     return p.kind == FeedbackPrimitive::Line;
                                 }).base();
        int tillerVertices = 0;
        for (auto it = forceLineAt; it != boat.end(); ++it) {
            for (const WorldVertex& vertex : it->vertices) {
                if (vertex.position.x > 4) {
                    continue;
                }
                ++tillerVertices;
                // Along the rudder's axis from the pivot, and off it by no more than its radius.
                const Point3 along =
                    Turned(vertex.position.x - pivot.x, vertex.position.y - pivot.y, 0, -c.deltag);
                from = std::min(from, along.x);
                to = std::max(to, along.x);
                EXPECT_LE(std::hypot(along.y, vertex.position.z - pivot.z - 1), 0.05 + 1e-4);
            }
        }
        EXPECT_GT(tillerVertices, 0);
        EXPECT_NEAR(from, -0.6, 1e-4);
        EXPECT_NEAR(to, 2.4, 1e-4);
        if (c.deltag == 0) {
            EXPECT_NEAR(pivot.x + from, -1.6, 1e-4) << "the tiller's end in the boat frame";
            EXPECT_NEAR(pivot.x + to, 1.4, 1e-4);
        }
    }
}

TEST_F(DrawBoatTest, EachPartStandsAtItsPlaceWithItsOffsetAndColour)
{
    const float halfPi = 3.1415927f / 2;
    // A vertex of each part, known by its texture coordinates, in the boat frame with the part's
    // offset added; and the colour in force for it. The rudder is at deltag = 0, the rig at 0.
    const struct {
        const char* part;
        float s, t;
        Point3 place;
        Colour colour;
    } parts[] = {
        {"cockpit floor", 1, 1, {3, 1.5, 0.01}, {0, 0, 0, 1}},
        {"foredeck", 1, 0.5f, {6.01, 0, 1.02}, {1, 0, 0, 1}},
        {"side plank -y", 0, 1, {-1, -2, 1.01}, {0, 1, 0, 1}},
        {"side plank +y", 0, 1, {-1, 2, 1.01}, {0, 1, 0, 1}},
        {"side plank's bend at the bulkhead", 1, 0.5f, {3, -1.9, 0.51}, {0, 1, 0, 1}},
        {"side deck +y", 0, 1.4f, {-1, 1.99, 1.01}, {1, 1, 1, 1}},
        {"side deck -y", 0, 1.4f, {-1, -1.99, 1.01}, {1, 1, 1, 1}},
        {"forward bulkhead", 0.95f, 0.5f, {3, 1.5, 0.51}, {0, 0, 1, 1}},
        {"transom", 0.95f, 0.5f, {-1.01, 1.9, 0.51}, {0, 1, 0, 1}},
        {"bow side -y", 0.66f, 1, {5, -1.01, 1.01}, {0, 1, 0, 1}},
        {"bow side +y", 0.66f, 1, {5, 0.99, 1.01}, {0, 1, 0, 1}},
        {"rudder face -y", 0, 0.5f, {-1.6, -0.06, 0.01}, {1, 0.05f, 0, 1}},
        {"rudder face +y", 0, 0.5f, {-1.6, 0.04, 0.01}, {1, 0.05f, 0, 1}},
        {"rudder edge band", 0.4f, 0.1f, {-1.3, 0.04, 1.01}, {1, 0.05f, 0, 1}},
    };
    const struct {
        float x, y, theta;
    } boats[] = {{0, 0, 0}, {3, -2, halfPi}};
    for (const auto& boat : boats) {
        const std::vector<WorldPrimitive> drawn = Draw(Boat(boat.x, boat.y, boat.theta));
        for (const auto& part : parts) {
            SCOPED_TRACE(std::string(part.part) + ", heading " + std::to_string(boat.theta));
            const Point3 expected =
                Plus({boat.x, boat.y, 0}, Turned(part.place.x, part.place.y, part.place.z, boat.theta));
            bool found = false;
            for (const WorldVertex& vertex : WithTexture(drawn, part.s, part.t)) {
                if (Distance(vertex.position, expected) < 2e-3) {
                    found = true;
                    EXPECT_NEAR(vertex.colour.r, part.colour.r, 1e-3);
                    EXPECT_NEAR(vertex.colour.g, part.colour.g, 1e-3);
                    EXPECT_NEAR(vertex.colour.b, part.colour.b, 1e-3);
                }
            }
            EXPECT_TRUE(found) << "no vertex within 0.002 of its place";
        }
    }
}

// With the rig and the rudder amidships and no force on the sail, every part has its mirror image
// across the keel, up to the hundredths the parts are moved off each other by.
TEST_F(DrawBoatTest, AmidshipsTheBoatIsItsOwnMirrorImageAcrossTheKeel)
{
    std::vector<Point3> vertices;
    for (const WorldPrimitive& primitive : Draw(Boat(0, 0, 0))) {
        if (primitive.kind == FeedbackPrimitive::Polygon) {
            for (const WorldVertex& vertex : primitive.vertices) {
                vertices.push_back(vertex.position);
            }
        }
    }
    ASSERT_GT(vertices.size(), 100u);
    int unmatched = 0;
    for (const Point3& v : vertices) {
        const Point3 mirror{v.x, -v.y, v.z};
        const bool found = std::any_of(vertices.begin(), vertices.end(),
                                       [&](const Point3& w) { return Distance(w, mirror) < 0.03; });
        if (!found) {
            ADD_FAILURE() << "no mirror image for (" << v.x << ", " << v.y << ", " << v.z << ")";
            if (++unmatched == 5) {
                break;
            }
        }
    }
}

// The rudder blade is closed: its edge band runs through every corner of its two faces. Faces and
// band are told apart by their texture coordinates (the faces' s is 0 or 0.5, the band's 0.2 to 1).
TEST_F(DrawBoatTest, TheRuddersEdgeBandClosesItsFaces)
{
    std::vector<WorldVertex> faces, band;
    for (const WorldPrimitive& primitive : Draw(Boat(0, 0, 0))) {
        for (const WorldVertex& vertex : primitive.vertices) {
            if (primitive.kind != FeedbackPrimitive::Polygon || std::abs(vertex.colour.g - 0.05f) > 1e-3f) {
                continue; // the rudder alone has this colour
            }
            (vertex.s < 0.1f || std::abs(vertex.s - 0.5f) < 1e-5f ? faces : band).push_back(vertex);
        }
    }
    ASSERT_FALSE(faces.empty());
    ASSERT_FALSE(band.empty());
    for (const WorldVertex& corner : faces) {
        const bool onBand = std::any_of(band.begin(), band.end(), [&](const WorldVertex& b) {
            return Distance(b.position, corner.position) < 1e-3;
        });
        EXPECT_TRUE(onBand) << "face corner (" << corner.position.x << ", " << corner.position.y << ", "
                            << corner.position.z << ")";
    }
}

// The mast stands from the deck at its foot 14 units up; the boom runs 5.5 units aft from it at the
// sail's foot, turned with the rig. Each is known by its radius about its own axis.
TEST_F(DrawBoatTest, TheMastStandsFourteenHighAndTheBoomRunsAftAlongTheSailsFoot)
{
    const float deltav = 0.7f;
    const Point3 mastFoot{5, -0.01, 0.01};
    const Point3 aft = Turned(-1, 0, 0, deltav);
    double mastBottom = 1e9, mastTop = -1e9, boomFrom = 1e9, boomTo = -1e9;
    for (const WorldPrimitive& primitive : Draw(Boat(0, 0, 0), deltav)) {
        if (primitive.kind != FeedbackPrimitive::Polygon) {
            continue;
        }
        for (const WorldVertex& vertex : primitive.vertices) {
            const Point3 p = vertex.position;
            if (std::abs(std::hypot(p.x - mastFoot.x, p.y - mastFoot.y) - 0.08) < 1e-3) {
                mastBottom = std::min(mastBottom, p.z);
                mastTop = std::max(mastTop, p.z);
            }
            // Along the boom's axis from the mast at the height of the sail's foot, and off it.
            const Point3 fromMast{p.x - mastFoot.x, p.y - mastFoot.y, p.z - mastFoot.z - 2};
            const double along = fromMast.x * aft.x + fromMast.y * aft.y;
            const double off = std::hypot(fromMast.x - along * aft.x, fromMast.y - along * aft.y, fromMast.z);
            if (std::abs(off - 0.1) < 1e-3) {
                boomFrom = std::min(boomFrom, along);
                boomTo = std::max(boomTo, along);
            }
        }
    }
    EXPECT_NEAR(mastBottom, 0.01, 1e-3);
    EXPECT_NEAR(mastTop, 14.01, 1e-3);
    EXPECT_NEAR(boomFrom, 0, 1e-3);
    EXPECT_NEAR(boomTo, 5.5, 1e-3);
}

TEST_F(DrawBoatTest, LeavesTheStackDepthTheTexturingAndBlendingOffAndTheMatrixAtTheMast)
{
    const Etat etat = Boat(4, -2, 0.5f);
    UseOrthographicView(20);
    glPushMatrix();
    GLint depthBefore = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);

    DrawBoat(etat, 0.7f, -0.4f);

    GLint depthAfter = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
    EXPECT_EQ(depthAfter, depthBefore);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLfloat lineWidth = 0;
    glGetFloatv(GL_LINE_WIDTH, &lineWidth);
    EXPECT_EQ(lineWidth, 2);
    // The boat's place and heading and the offsets stay in the matrix, up to the mast's foot.
    GLdouble m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    const Point3 mastFoot = Plus({4, -2, 0}, Turned(5, -0.01, 0.01, 0.5));
    EXPECT_THAT((Point3{m[12], m[13], m[14]}), IsNear(mastFoot, 1e-4));
    glPopMatrix();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
