// The view's set-up, run when a new rendering context has been made: viewport, projection, depth
// test, the one light and the eight textures; and the viewport and projection again whenever the
// view's size changes. Nothing else changes them later.
#include "scene/Scene.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace {

struct SceneTexture {
    const char* fileName;
    unsigned char alpha;
};

// Indexed by texture name. The sea and the sky are translucent where blending is on, the sail
// nearly opaque, the wood opaque.
constexpr SceneTexture kSceneTextures[] = {
    {"texture2.bmp", 200}, {"sky.bmp", 200},    {"voile.bmp", 250},  {"bois.bmp", 255},
    {"bois2.bmp", 255},    {"bois10.bmp", 255}, {"bois13.bmp", 255}, {"bois7.bmp", 255},
};

} // namespace

// The projection is replaced, not multiplied: a resize finds the previous one there. The model-view
// matrix keeps the camera the last frame left.
void SetViewSize(int width, int height)
{
    glViewport(0, 0, width, height);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double aspect = height == 0 ? static_cast<double>(width) : static_cast<double>(width) / height;
    gluPerspective(70, aspect, 1, 10000);
    glMatrixMode(GL_MODELVIEW);
}

void SetUpView(int width, int height)
{
    SetViewSize(width, height);
    glLoadIdentity();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);

    // Placed while the model-view matrix is the identity, the light stays fixed to the viewer: it
    // shines from the right, from above and from behind, wherever the camera goes.
    const GLfloat white[] = {1, 1, 1, 1};
    const GLfloat position[] = {10, 10, 10, 0};
    glEnable(GL_LIGHTING);
    glLightfv(GL_LIGHT0, GL_AMBIENT, white);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_SPECULAR, white);
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glEnable(GL_LIGHT0);

    int textureName = 0;
    for (const SceneTexture& texture : kSceneTextures) {
        LoadTextureFile(texture.fileName, textureName++, texture.alpha);
    }
}
