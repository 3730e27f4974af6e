// The boat at its simulated place and heading: hull, cockpit and decks, the rig turned by the
// sail angle with the sail bulging under its force, the rudder and tiller turned by the rudder
// angle with a line for the rudder force, and a wind arrow that keeps the world's axes.
#include "scene/BoatGeometry.h"
#include "scene/Degrees.h"
#include "scene/Scene.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdlib>
#include <span>

namespace {

enum class Texturing { Off, On };
enum class Side { AsGiven, Mirrored };

// A mirrored part is the part before it with every y negated, drawn in the same order.
void DrawPart(GLenum mode, std::span<const BoatVertex> vertices, Texturing texturing,
              Side side = Side::AsGiven)
{
    const float ySign = side == Side::Mirrored ? -1.0f : 1.0f;
    glBegin(mode);
    for (const BoatVertex& vertex : vertices) {
        if (texturing == Texturing::On) {
            glTexCoord2f(vertex.s, vertex.t);
        }
        glVertex3f(vertex.x, ySign * vertex.y, vertex.z);
    }
    glEnd();
}

// Along the cylinder's own z axis, with its own normals and texture coordinates.
void DrawTexturedCylinder(double radius, double height)
{
    GLUquadric* quadric = gluNewQuadric();
    if (quadric == nullptr) {
        return;
    }
    gluQuadricOrientation(quadric, GLU_OUTSIDE);
    gluQuadricTexture(quadric, GL_TRUE);
    gluCylinder(quadric, radius, radius, height, 10, 10);
    gluDeleteQuadric(quadric);
}

// Points along the wind (−y), 3 units to the side of the boat above the water; its shaft is w long.
void DrawWindArrow(float w)
{
    const float shaftEnd = -4 - w;
    const float tip = -5.5f - w;
    const GLfloat segments[][2][3] = {
        {{3, -4, 13}, {3, shaftEnd, 13}},
        {{3, shaftEnd, 13}, {3, shaftEnd, 14}},
        {{3, shaftEnd, 14}, {3, tip, 12.5f}},
        {{3, tip, 12.5f}, {3, shaftEnd, 11}},
        {{3, shaftEnd, 11}, {3, shaftEnd, 12}},
        {{3, shaftEnd, 12}, {3, -4, 12}},
        {{3, -4, 12}, {3, -4, 13}},
    };
    glColor3f(0, 0.7f, 0);
    glBegin(GL_LINES);
    for (const auto& segment : segments) {
        glVertex3fv(segment[0]);
        glVertex3fv(segment[1]);
    }
    glEnd();
}

// The leech stands out sideways by multiples of the bulge b; with no force the sail is flat.
void DrawSail(float b)
{
    glColor4f(0.8f, 0.8f, 0, 0.9f);
    glBegin(GL_TRIANGLE_FAN);
    for (const boat_geometry::SailPoint& point : boat_geometry::kSail) {
        glTexCoord2f(point.s, point.t);
        glVertex3f(point.x, point.bulge * b, point.z);
    }
    glEnd();
}

// In the rudder frame, beside the blade: g units towards +y.
void DrawRudderForceLine(float g)
{
    glColor3f(1, 1, 0);
    glBegin(GL_LINES);
    glVertex3f(-1, 0, 0.5f);
    glVertex3f(-1, g, 0.5f);
    glEnd();
}

void BindTexture(GLuint name)
{
    glBindTexture(GL_TEXTURE_2D, name);
}

} // namespace

// The small translations move parts 0.01 off the faces next to them; they add up as they go and
// are never undone here, since the caller restores its matrix.
void DrawBoat(const Etat& etat, float deltav, float deltag)
{
    using namespace boat_geometry;

    glTranslatef(etat.x, etat.y, 0);
    // Any fair bit will do: the arrow flickers by a third of a unit from frame to frame.
    const int r = std::rand() % 2;
    const float w = static_cast<float>((r - 0.5 + etat.V) / 3);
    glLineWidth(2);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    DrawWindArrow(w); // before the boat's rotation, so it keeps the world's axes
    glRotatef(RadiansToDegrees(etat.theta), 0, 0, 1);

    glColor3f(0, 0, 0);
    DrawPart(GL_POLYGON, kBowFloorPatch, Texturing::Off);

    glEnable(GL_TEXTURE_2D);
    BindTexture(6);
    DrawPart(GL_QUADS, kCockpitFloor, Texturing::On);

    BindTexture(7);
    glTranslatef(0.01f, 0, 0.01f);
    glColor3f(1, 0, 0);
    DrawPart(GL_POLYGON, kForedeck, Texturing::On);
    glTranslatef(-0.01f, 0, 0);

    BindTexture(3);
    glColor3f(0, 1, 0);
    DrawPart(GL_POLYGON, kSidePlank, Texturing::On);
    glColor3f(0, 1, 0);
    DrawPart(GL_POLYGON, kSidePlank, Texturing::On, Side::Mirrored);

    BindTexture(4);
    glTranslatef(0, -0.01f, 0);
    glColor3f(1, 1, 1);
    DrawPart(GL_QUADS, kSideDeckAndLining, Texturing::On);
    glTranslatef(0, 0.02f, 0);
    glColor3f(1, 1, 1);
    DrawPart(GL_QUADS, kSideDeckAndLining, Texturing::On, Side::Mirrored);
    glTranslatef(0, -0.01f, 0);

    BindTexture(7);
    glColor3f(0, 0, 1);
    glNormal3f(-1, 0, 0);
    DrawPart(GL_POLYGON, kForwardBulkhead, Texturing::On);
    glTranslatef(-0.01f, 0, 0);

    BindTexture(3);
    glColor3f(0, 1, 0);
    glNormal3f(-1, 0, 0);
    DrawPart(GL_POLYGON, kTransom, Texturing::On);
    glDisable(GL_TEXTURE_2D);
    glTranslatef(0.01f, -0.01f, 0);

    glEnable(GL_TEXTURE_2D);
    BindTexture(3);
    DrawPart(GL_POLYGON, kBowSide, Texturing::On);
    DrawPart(GL_POLYGON, kBowSide, Texturing::On, Side::Mirrored);

    // The rig turns about the mast with the sail angle.
    glPushMatrix();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glTranslatef(5, 0, 0);
    glRotatef(RadiansToDegrees(deltav), 0, 0, 1);
    const float b = static_cast<float>(-std::atan(0.002 * etat.fv));
    glEnable(GL_TEXTURE_2D);
    BindTexture(2);
    DrawSail(b);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glTranslatef(0, 0, 2);
    glRotatef(-90, 0, 1, 0); // the boom runs aft from the mast
    glEnable(GL_TEXTURE_2D);
    BindTexture(5);
    DrawTexturedCylinder(0.1, 5.5);
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();

    // The rudder and the tiller turn about the transom with the rudder angle.
    glPushMatrix();
    glTranslatef(-1, 0, 0);
    glRotatef(RadiansToDegrees(deltag), 0, 0, 1);
    glEnable(GL_TEXTURE_2D);
    BindTexture(5);
    glColor3f(1, 0.05f, 0);
    DrawPart(GL_POLYGON, kRudderFace, Texturing::On);
    glColor3f(1, 0.05f, 0);
    DrawPart(GL_POLYGON, kRudderFace, Texturing::On, Side::Mirrored);
    glColor3f(1, 0.05f, 0);
    DrawPart(GL_QUAD_STRIP, kRudderEdgeBand, Texturing::On);
    glDisable(GL_TEXTURE_2D);
    const float g = static_cast<float>(etat.fg / 300);
    DrawRudderForceLine(g);
    glTranslatef(-0.6f, 0, 1);
    glRotatef(90, 0, 1, 0); // the tiller runs forwards from behind the blade
    glEnable(GL_TEXTURE_2D);
    BindTexture(7);
    DrawTexturedCylinder(0.05, 3);
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();

    glTranslatef(5, 0, 0);
    glEnable(GL_TEXTURE_2D);
    BindTexture(5);
    DrawTexturedCylinder(0.08, 14);
    glDisable(GL_TEXTURE_2D);
}
