// One frame of the view: the camera flown from the side panel's sliders, the sky dome around the
// eye, the marker buoy with its pole and fluttering flag, the translucent sea, and the boat.
#include "scene/Degrees.h"
#include "scene/Scene.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

namespace {

// Opaque: blending is still off when it is drawn. Seen from inside, so its faces point inwards.
void DrawSkyDome()
{
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 1);
    GLUquadric* quadric = gluNewQuadric();
    if (quadric != nullptr) {
        gluQuadricOrientation(quadric, GLU_INSIDE);
        gluQuadricTexture(quadric, GL_TRUE);
        gluSphere(quadric, 1000, 128, 128);
        gluDeleteQuadric(quadric);
    }
    glDisable(GL_TEXTURE_2D);
}

void SetFrontMaterial()
{
    const GLfloat diffuse[] = {1, 1, 1, 0.5f};
    const GLfloat ambient[] = {1, 1, 1, 0.5f};
    const GLfloat specular[] = {2, 2, 2, 1};
    glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT, GL_SHININESS, 25);
}

void DrawBuoyBall()
{
    glColor3f(0.6f, 0, 0);
    GLUquadric* quadric = gluNewQuadric();
    if (quadric != nullptr) {
        gluQuadricDrawStyle(quadric, GLU_FILL);
        gluSphere(quadric, 1, 10, 10);
        gluDeleteQuadric(quadric);
    }
}

// A triangle at the top of the pole pointing towards −y, swung about the pole by flagAngle degrees.
void DrawFlag(float flagAngle)
{
    glPushMatrix();
    glRotatef(flagAngle, 0, 0, 1);
    glColor3f(0, 0.7f, 0);
    glBegin(GL_POLYGON);
    glVertex3f(0, 0, 15);
    glVertex3f(0, -4, 14);
    glVertex3f(0, 0, 13);
    glEnd();
    glPopMatrix();
}

void DrawPole()
{
    glColor3f(0, 0, 0);
    GLUquadric* quadric = gluNewQuadric();
    if (quadric != nullptr) {
        gluQuadricOrientation(quadric, GLU_OUTSIDE);
        gluCylinder(quadric, 0.08, 0.08, 15, 10, 10);
        gluDeleteQuadric(quadric);
    }
}

// The texture repeats every 2000 units; the colour does not show under the texture.
void DrawSea()
{
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    glColor3f(0, 0.7f, 1);
    glBegin(GL_POLYGON);
    glTexCoord2f(10, 10);
    glVertex3f(-10000, -10000, 0);
    glTexCoord2f(0, 10);
    glVertex3f(10000, -10000, 0);
    glTexCoord2f(0, 0);
    glVertex3f(10000, 10000, 0);
    glTexCoord2f(10, 0);
    glVertex3f(-10000, 10000, 0);
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

} // namespace

void DrawFrame(Camera& camera, Etat& etat, float& flagAngle, const FrameControls& controls, float deltav,
               float deltag)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    etat.V = controls.wind;
    camera.vitesseCam = static_cast<float>(controls.cameraSpeed);
    camera.camZ = static_cast<float>(controls.cameraHeight);

    // The camera travels along last frame's heading, by a step per frame, not per second; the new
    // heading turns the view at once and steers the travel from the next frame on.
    const double travelHeading = DegreesToRadians(camera.direction);
    camera.camX = static_cast<float>(camera.camX + std::cos(travelHeading) * camera.vitesseCam * 0.01);
    camera.camY = static_cast<float>(camera.camY - std::sin(travelHeading) * camera.vitesseCam * 0.01);
    camera.direction = static_cast<float>(controls.cameraHeading);
    const double viewHeading = DegreesToRadians(camera.direction);
    const float camX = camera.camX, camY = camera.camY, camZ = camera.camZ;
    gluLookAt(camX, camY, camZ, camX + 100 * std::cos(viewHeading), camY - 100 * std::sin(viewHeading), 0, 0,
              0, 1);

    glEnable(GL_COLOR_MATERIAL);
    glTranslatef(camX, camY, camZ);
    DrawSkyDome();
    glTranslatef(-camX, -camY, -camZ);

    SetFrontMaterial();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    DrawBuoyBall();
    flagAngle = -flagAngle;
    DrawFlag(flagAngle);
    DrawPole();
    DrawSea(); // translucent: the sky dome shows through it

    glEnable(GL_NORMALIZE);
    glPushMatrix();
    DrawBoat(etat, deltav, deltag);
    glPopMatrix();
}
