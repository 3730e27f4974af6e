/*
 * Redraws a fixed sailing scene with immediate-mode GL in whatever context is current. SetUp must
 * run once first, to set the viewport, perspective, one directional white light and textures 0 to
 * 7. Each DrawFrame then clears the buffers and moves the camera along its heading at the given
 * speed. It draws the sky dome centred on the camera, the buoy with its flag flipped to the other
 * side, the textured sea plane and finally the boat from the Etat state set up in the constructor.
 */
#include "bench/BareScene.h"

#include "app/Unit1.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

namespace {

constexpr double kPi = 3.1415927f;

// Each file is loaded as the texture named by its index, with its alpha passed to LoadTextureFile.
struct TextureFile {
    const char* name;
    unsigned char alpha;
};

// The scene's eight textures, indexed by texture name.
constexpr TextureFile kTextures[] = {
    {"texture2.bmp", 200}, {"sky.bmp", 200},    {"voile.bmp", 250},  {"bois.bmp", 255},
    {"bois2.bmp", 255},    {"bois10.bmp", 255}, {"bois13.bmp", 255}, {"bois7.bmp", 255},
};

// An inward-facing sphere of radius 1000 using texture 1 (sky.bmp); it lies well inside the far
// plane of 10000.
void DrawSkyDome()
{
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 1);
    GLUquadric* quadric = gluNewQuadric();
    gluQuadricOrientation(quadric, GLU_INSIDE);
    gluQuadricTexture(quadric, GL_TRUE);
    gluSphere(quadric, 1000, 128, 128);
    gluDeleteQuadric(quadric);
    glDisable(GL_TEXTURE_2D);
}

// Leaves blending enabled and the material set for whatever is drawn after it. The flag is a
// triangle between heights 13 and 15, turned about z by flagAngle, on a pole 15 tall.
void DrawBuoy(float flagAngle)
{
    const GLfloat diffuse[] = {1, 1, 1, 0.5f};
    const GLfloat ambient[] = {1, 1, 1, 0.5f};
    const GLfloat specular[] = {2, 2, 2, 1};
    glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT, GL_SHININESS, 25);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);

    glColor3f(0.6f, 0, 0);
    GLUquadric* ball = gluNewQuadric();
    gluQuadricDrawStyle(ball, GLU_FILL);
    gluSphere(ball, 1, 10, 10);
    gluDeleteQuadric(ball);

    glPushMatrix();
    glRotatef(flagAngle, 0, 0, 1);
    glColor3f(0, 0.7f, 0);
    glBegin(GL_POLYGON);
    glVertex3f(0, 0, 15);
    glVertex3f(0, -4, 14);
    glVertex3f(0, 0, 13);
    glEnd();
    glPopMatrix();

    glColor3f(0, 0, 0);
    GLUquadric* pole = gluNewQuadric();
    gluQuadricOrientation(pole, GLU_OUTSIDE);
    gluCylinder(pole, 0.08, 0.08, 15, 10, 10);
    gluDeleteQuadric(pole);
}

// A 20000-wide square at z = 0 using texture 0, with texture coordinates running from 0 to 10
// across it.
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

// InitEtat fills the boat's state first, then only the wind V is overridden.
BareScene::BareScene(double wind, int cameraHeading, int cameraSpeed, int cameraHeight)
    : camZ(static_cast<float>(cameraHeight)), heading(static_cast<float>(cameraHeading)),
      vitesseCam(static_cast<float>(cameraSpeed))
{
    InitEtat(etat);
    etat.V = wind;
}

void BareScene::SetUp(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    // Aspect falls back to width when height is 0, e.g. 1280 × 720 gives 1.78 and 640 × 0 gives
    // 640.
    gluPerspective(70, height == 0 ? width : static_cast<double>(width) / height, 1, 10000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    const GLfloat white[] = {1, 1, 1, 1};
    // w = 0 makes light 0 directional, shining from the (10, 10, 10) direction.
    const GLfloat position[] = {10, 10, 10, 0};
    glEnable(GL_LIGHTING);
    glLightfv(GL_LIGHT0, GL_AMBIENT, white);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_SPECULAR, white);
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glEnable(GL_LIGHT0);
    // Texture names follow kTextures' order, 0 to 7.
    int textureName = 0;
    for (const TextureFile& texture : kTextures) {
        LoadTextureFile(texture.name, textureName++, texture.alpha);
    }
}

void BareScene::DrawFrame()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    // Moves along the previous frame's direction before taking the new heading, e.g. speed 100 at
    // 0° adds 1 to camX per frame, and at 90° subtracts 1 from camY.
    const double travelHeading = direction * kPi / 180;
    camX = static_cast<float>(camX + std::cos(travelHeading) * vitesseCam * 0.01);
    camY = static_cast<float>(camY - std::sin(travelHeading) * vitesseCam * 0.01);
    direction = heading;
    const double viewHeading = direction * kPi / 180;
    gluLookAt(camX, camY, camZ, camX + 100 * std::cos(viewHeading), camY - 100 * std::sin(viewHeading), 0, 0,
              0, 1);

    glEnable(GL_COLOR_MATERIAL);
    // The dome is drawn around the camera so it never falls behind; the translation is undone
    // before the world-fixed objects.
    glTranslatef(camX, camY, camZ);
    DrawSkyDome();
    glTranslatef(-camX, -camY, -camZ);
    // The sign alternates each frame, so the flag starts at -8, then 8, and so on.
    flagAngle = -flagAngle;
    DrawBuoy(flagAngle);
    DrawSea();

    // GL_NORMALIZE rescales normals to unit length for the boat, and the push and pop keep
    // DrawBoat's transforms off the modelview stack.
    glEnable(GL_NORMALIZE);
    glPushMatrix();
    DrawBoat(etat);
    glPopMatrix();
}
