// The view's set-up on a fresh context: viewport and projection from the view's size, depth
// test, light, and the eight texture files with their alphas, a missing one told in a box.
#include "scene/Scene.h"
#include "tests/scene/MessageBoxes.h"
#include "tests/scene/TextureFixtureFiles.h"
#include "tests/scene/TextureState.h"
#include "tests/support/GlContextFixture.h"

#include <GL/gl.h>
#include <QImage>

#include <array>
#include <cmath>

namespace {

struct SceneTextureFile {
    const char* name;
    unsigned char alpha;
};

// By texture name.
constexpr SceneTextureFile kFiles[] = {
    {"texture2.bmp", 200}, {"sky.bmp", 200},    {"voile.bmp", 250},  {"bois.bmp", 255},
    {"bois2.bmp", 255},    {"bois10.bmp", 255}, {"bois13.bmp", 255}, {"bois7.bmp", 255},
};

} // namespace

class SceneSetupTest : public GlContextFixture {
protected:
    CollectedMessageBoxes boxes;
};

TEST_F(SceneSetupTest, ViewportAndPerspectiveFollowTheViewsSize)
{
    const struct {
        int width, height;
        double aspect;
    } cases[] = {
        {800, 600, 1.3333}, {496, 524, 0.9466}, {800, 0, 800}, // no height: the aspect ratio is the width
    };
    WorkingDirectory inAssets(AssetsFolder());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // A new context's projection, which the set-up multiplies without resetting.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glTranslatef(1, 2, 3);

        SetUpView(c.width, c.height);

        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ((std::array<GLint, 4>{viewport[0], viewport[1], viewport[2], viewport[3]}),
                  (std::array<GLint, 4>{0, 0, c.width, c.height}));
        GLdouble p[16];
        glGetDoublev(GL_PROJECTION_MATRIX, p);
        const double focal = 1 / std::tan(35 * 3.14159265358979 / 180); // 70 degrees from top to bottom
        EXPECT_NEAR(p[5], focal, 1e-5);
        EXPECT_NEAR(p[5] / p[0], c.aspect, 1e-4 * c.aspect);
        EXPECT_NEAR(p[10], -10001.0 / 9999.0, 1e-6) << "near 1, far 10000";
        EXPECT_NEAR(p[14], -20000.0 / 9999.0, 1e-6);
        EXPECT_EQ(p[11], -1);
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_MODELVIEW);
        GLdouble m[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, m);
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(m[i], i % 5 == 0 ? 1 : 0) << "model-view element " << i;
        }
    }
    EXPECT_TRUE(boxes.Take().empty());
}

// A resize after the set-up and a frame: each size replaces the viewport and the projection of the
// size before (the projection is not multiplied onto the old one), and the camera's matrix, the
// light and the textures stay as the set-up and the frame left them.
TEST_F(SceneSetupTest, ANewSizeReplacesTheViewportAndProjectionAndKeepsTheRest)
{
    WorkingDirectory inAssets(AssetsFolder());
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    SetUpView(496, 524);
    glRotatef(30, 0, 0, 1); // the camera a frame leaves
    glTranslatef(4, -2, 1);
    GLdouble camera[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, camera);
    const GLuint sentinel = 3; // a texture the set-up read, made 1 × 1 since
    const GLubyte texel[4] = {1, 2, 3, 4};
    glBindTexture(GL_TEXTURE_2D, sentinel);
    glTexImage2D(GL_TEXTURE_2D, 0, 4, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    glBindTexture(GL_TEXTURE_2D, 0);

    const struct {
        int width, height;
        double aspect;
    } sizes[] = {
        {946, 1004, 946.0 / 1004},  // maximised on 1280 × 1024
        {1892, 2008, 946.0 / 1004}, // the same at twice the scale
        {366, 500, 366.0 / 500},    // restored and made smaller
        {800, 0, 800},              // no height: the aspect ratio is the width
        {946, 1004, 946.0 / 1004},  // the first size again
    };
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        SetViewSize(size.width, size.height);

        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ((std::array<GLint, 4>{viewport[0], viewport[1], viewport[2], viewport[3]}),
                  (std::array<GLint, 4>{0, 0, size.width, size.height}));
        GLdouble p[16];
        glGetDoublev(GL_PROJECTION_MATRIX, p);
        const double focal = 1 / std::tan(35 * 3.14159265358979 / 180);
        EXPECT_NEAR(p[5], focal, 1e-5);
        EXPECT_NEAR(p[5] / p[0], size.aspect, 1e-6 * size.aspect);
        EXPECT_NEAR(p[10], -10001.0 / 9999.0, 1e-6);
        EXPECT_NEAR(p[14], -20000.0 / 9999.0, 1e-6);
        EXPECT_EQ(p[11], -1);
        EXPECT_EQ(p[15], 0);
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_MODELVIEW);
        GLdouble m[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, m);
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(m[i], camera[i]) << "model-view element " << i;
        }
        std::array<GLfloat, 4> light{};
        glGetLightfv(GL_LIGHT0, GL_POSITION, light.data());
        EXPECT_EQ(light, (std::array<GLfloat, 4>{10, 10, 10, 0})) << "the light stays fixed to the viewer";
        EXPECT_EQ(TextureLevelWidth(sentinel, 0), 1) << "no texture read again";
    }
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(boxes.Take().empty());
}

TEST_F(SceneSetupTest, SwitchesOnTheDepthTestAndOneLightFixedToTheViewer)
{
    WorkingDirectory inAssets(AssetsFolder());
    SetUpView(800, 600);

    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    GLint depthFunction = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunction);
    EXPECT_EQ(depthFunction, GL_LEQUAL);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
    const struct {
        GLenum parameter;
        std::array<GLfloat, 4> value;
    } light[] = {
        {GL_AMBIENT, {1, 1, 1, 1}},
        {GL_DIFFUSE, {1, 1, 1, 1}},
        {GL_SPECULAR, {1, 1, 1, 1}},
        {GL_POSITION, {10, 10, 10, 0}}, // in eye space: given under the identity
    };
    for (const auto& [parameter, value] : light) {
        std::array<GLfloat, 4> actual{};
        glGetLightfv(GL_LIGHT0, parameter, actual.data());
        EXPECT_EQ(actual, value) << "light parameter 0x" << std::hex << parameter;
    }
}

TEST_F(SceneSetupTest, LoadsTheEightTextureFilesWithTheirAlphas)
{
    WorkingDirectory inAssets(AssetsFolder());
    SetUpView(800, 600);

    EXPECT_TRUE(boxes.Take().empty());
    for (GLuint name = 0; name < 8; ++name) {
        SCOPED_TRACE(kFiles[name].name);
        ExpectSceneTextureParameters(name);
        const QImage picture =
            QImage((AssetsFolder() / kFiles[name].name).c_str()).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(picture.size(), QSize(256, 256));
        const std::vector<unsigned char> texels = TextureImage(name);
        ASSERT_EQ(texels.size(), 256u * 256u * 4u);
        int mismatches = 0;
        for (int t = 0; t < 256; ++t) {
            for (int s = 0; s < 256; ++s) {
                // Row t = 0 of the texture is the bottom row of the picture.
                const QRgb pixel = picture.pixel(s, 255 - t);
                const unsigned char* texel = &texels[4 * (256 * t + s)];
                mismatches += texel[0] != qRed(pixel) || texel[1] != qGreen(pixel) ||
                              texel[2] != qBlue(pixel) || texel[3] != kFiles[name].alpha;
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}

TEST_F(SceneSetupTest, AMissingFileIsToldInABoxAndTheOthersStillLoad)
{
    for (GLuint missing = 0; missing < 8; ++missing) {
        SCOPED_TRACE(std::string("without ") + kFiles[missing].name);
        TemporaryFolder folder;
        for (GLuint name = 0; name < 8; ++name) {
            if (name != missing) {
                std::filesystem::copy_file(AssetsFolder() / kFiles[name].name,
                                           folder.Path() / kFiles[name].name);
            }
        }
        WorkingDirectory inFolder(folder.Path());
        for (GLuint name = 0; name < 8; ++name) {
            glBindTexture(GL_TEXTURE_2D, name);
            glTexImage2D(GL_TEXTURE_2D, 0, 4, 0, 0, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr); // no image yet
        }

        SetUpView(800, 600);

        EXPECT_EQ(boxes.Take(), std::vector<std::string>{kTextureFileBox});
        for (GLuint name = 0; name < 8; ++name) {
            EXPECT_EQ(TextureLevelWidth(name, 0), name == missing ? 0 : 256) << kFiles[name].name;
        }
    }
}
