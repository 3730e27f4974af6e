// The form's view handlers as thin callers of the scene, on a context of the test's own: the set-up
// and a resize get the panel's size, a frame gets the sliders and the form's own values, and what
// the frame changes stays in the form for the next one. Then the shown window, whose stored layout
// wires the resize handler, and an older layout without it.
#include "platform/winapi/TestSeam.h"
#include "scene/Scene.h"
#include "tests/app/FormProbe.h"
#include "tests/support/GlContextFixture.h"

#include <GL/gl.h>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

extern const char* const Unit1Layout; // the form file app/Unit1.dfm, compiled in

using namespace openglpanel::winapi;

namespace {

using P = TForm1Probe;

// The form made as the program makes it, not shown; its handlers are called by the tests alone.
// The tests run in assets/, beside the texture files.
class SceneHandlers : public GlContextFixture {
protected:
    void SetUp() override
    {
        GlContextFixture::SetUp();
        test_seam::TakeMessageBoxes();
        Application->CreateForm(Form1);
        form = Form1;
        form->TimerdT->SetEnabled(false);
        form->TimerAffichage->SetEnabled(false);
        MakeCurrent(); // creating the form may have left another context current
    }
    void TearDown() override
    {
        delete form;
        Form1 = nullptr;
        GlContextFixture::TearDown();
    }

    void Paint() { form->OpenGLPanel1Paint(form->OpenGLPanel1); }

    TForm1* form = nullptr;
};

TEST_F(SceneHandlers, InitSetsUpTheViewForThePanelsSizeWithTheEightTextures)
{
    form->OpenGLPanel1->SetBounds(0, 0, 300, 200);
    ASSERT_EQ(form->OpenGLPanel1->Width(), 300);
    ASSERT_EQ(form->OpenGLPanel1->Height(), 200);

    form->OpenGLPanel1Init(form->OpenGLPanel1);

    EXPECT_TRUE(test_seam::TakeMessageBoxes().empty());
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    EXPECT_EQ(viewport, (std::array<GLint, 4>{0, 0, 300, 200}));
    GLdouble p[16];
    glGetDoublev(GL_PROJECTION_MATRIX, p);
    EXPECT_NEAR(p[5] / p[0], 1.5, 1e-6) << "the panel's aspect ratio";
    for (GLuint name = 0; name < 8; ++name) {
        glBindTexture(GL_TEXTURE_2D, name);
        GLint width = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        EXPECT_EQ(width, 256) << "texture " << name;
    }
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(mode, GL_REPLACE);
}

// The viewport and the set-up's perspective take the panel's new size; nothing else of the set-up
// runs again: a texture changed since stays as it is, and the light, placed under the identity,
// stays where it was rather than moving with the camera's matrix the frame left.
TEST_F(SceneHandlers, ResizeGivesTheViewThePanelsNewSizeAndRunsNothingElseOfTheSetUp)
{
    form->OpenGLPanel1->SetBounds(0, 0, 496, 524);
    form->OpenGLPanel1Init(form->OpenGLPanel1);
    Paint();
    GLdouble camera[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, camera);
    const GLubyte texel[4] = {1, 2, 3, 4};
    glBindTexture(GL_TEXTURE_2D, 2);
    glTexImage2D(GL_TEXTURE_2D, 0, 4, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    test_seam::TakeMessageBoxes();

    form->OpenGLPanel1->SetBounds(0, 0, 946, 1004);
    ASSERT_EQ(form->OpenGLPanel1->Width(), 946);
    ASSERT_EQ(form->OpenGLPanel1->Height(), 1004);
    form->OpenGLPanel1Resize(form->OpenGLPanel1);

    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    EXPECT_EQ(viewport, (std::array<GLint, 4>{0, 0, 946, 1004}));
    GLdouble p[16];
    glGetDoublev(GL_PROJECTION_MATRIX, p);
    EXPECT_NEAR(p[5] / p[0], 946.0 / 1004.0, 1e-6) << "the panel's new aspect ratio";
    EXPECT_NEAR(p[5], 1 / std::tan(35 * 3.14159265358979 / 180), 1e-5) << "the set-up's field of view";
    GLint width = 0;
    glBindTexture(GL_TEXTURE_2D, 2);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 1) << "no texture read again";
    EXPECT_TRUE(test_seam::TakeMessageBoxes().empty());
    std::array<GLfloat, 4> light{};
    glGetLightfv(GL_LIGHT0, GL_POSITION, light.data());
    EXPECT_EQ(light, (std::array<GLfloat, 4>{10, 10, 10, 0}));
    GLdouble m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(m[i], camera[i]) << "model-view element " << i;
    }
}

TEST_F(SceneHandlers, FirstFrameLooksFromTheFormsStartPlaceAtTheSeaAhead)
{
    Paint();

    EXPECT_EQ(P::etat(*form).V, 10);
    EXPECT_EQ(P::vitesseCam(*form), 0);
    EXPECT_EQ(P::camZ(*form), 20);
    EXPECT_EQ(P::direction(*form), -50);
    EXPECT_EQ(P::flagAngle(*form), -8);
    GLdouble m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    // The eye is -R^T t of the camera's matrix; the view runs along minus R's third row.
    EXPECT_NEAR(-(m[0] * m[12] + m[1] * m[13] + m[2] * m[14]), -30, 1e-4);
    EXPECT_NEAR(-(m[4] * m[12] + m[5] * m[13] + m[6] * m[14]), -20, 1e-4);
    EXPECT_NEAR(-(m[8] * m[12] + m[9] * m[13] + m[10] * m[14]), 20, 1e-4);
    const double ahead[] = {34.2788 + 30, 56.6044 + 20, -20};
    const double length = std::hypot(ahead[0], ahead[1], ahead[2]);
    EXPECT_NEAR(-m[2], ahead[0] / length, 1e-5);
    EXPECT_NEAR(-m[6], ahead[1] / length, 1e-5);
    EXPECT_NEAR(-m[10], ahead[2] / length, 1e-5);
}

// Every value differs from the others and from its start, so a slider or a value passed in the
// wrong place draws another frame or leaves another state.
TEST_F(SceneHandlers, PaintDrawsTheScenesFrameFromTheSlidersAndTheFormsValuesAndKeepsWhatItChanged)
{
    form->OpenGLPanel1Init(form->OpenGLPanel1);
    form->TrackBar5->SetPosition(15);
    form->TrackBar4->SetPosition(37);
    form->TrackBar6->SetPosition(30);
    form->TrackBar3->SetPosition(-40);
    P::camX(*form) = -28;
    P::camY(*form) = -19;
    P::direction(*form) = 10;
    P::deltav(*form) = 0.7f;
    P::deltag(*form) = -0.4f;
    P::flagAngle(*form) = 3;
    P::etat(*form).x = 1.5f;
    P::etat(*form).fv = 400;
    P::etat(*form).fg = 250;

    Camera camera{P::camX(*form), P::camY(*form), P::camZ(*form), P::direction(*form), P::vitesseCam(*form)};
    Etat etat = P::etat(*form);
    float flagAngle = P::flagAngle(*form);
    const auto drawFrame = [&] {
        DrawFrame(camera, etat, flagAngle, FrameControls{15, 37, 30, -40}, 0.7f, -0.4f);
    };
    // A frame's colours depend on the colour and material the frame before left: both start from the
    // end of the same frame.
    const Camera cameraBefore = camera;
    const Etat etatBefore = etat;
    const float flagAngleBefore = flagAngle;
    drawFrame();
    camera = cameraBefore;
    etat = etatBefore;
    flagAngle = flagAngleBefore;
    std::srand(5); // the wind arrow's flicker
    const std::vector<GLfloat> expected = CaptureFeedback(GL_3D_COLOR, drawFrame);
    std::srand(5);
    const std::vector<GLfloat> painted = CaptureFeedback(GL_3D_COLOR, [&] { Paint(); });

    ASSERT_FALSE(expected.empty());
    EXPECT_TRUE(painted == expected) << painted.size() << " feedback values painted, " << expected.size()
                                     << " drawn by the scene";
    EXPECT_EQ(P::camX(*form), camera.camX);
    EXPECT_EQ(P::camY(*form), camera.camY);
    EXPECT_EQ(P::camZ(*form), 30);
    EXPECT_EQ(P::direction(*form), -40);
    EXPECT_EQ(P::vitesseCam(*form), 37);
    EXPECT_NE(camera.camX, -28) << "the camera moved";
    EXPECT_TRUE(P::etat(*form) == etat);
    EXPECT_EQ(P::etat(*form).V, 15);
    EXPECT_EQ(P::flagAngle(*form), -3);
    EXPECT_EQ(P::deltav(*form), 0.7f);
    EXPECT_EQ(P::deltag(*form), -0.4f);
}

TEST_F(SceneHandlers, MemoShowsTheWindOfThePreviousFrame)
{
    const auto memo = [this] { return std::string(form->Memo1->Text().c_str()); };
    Paint();
    EXPECT_EQ(memo(), "dT = 0.100000 et V=0.000000");
    form->TrackBar5->SetPosition(15);
    Paint();
    EXPECT_EQ(memo(), "dT = 0.100000 et V=10.000000");
    Paint();
    EXPECT_EQ(memo(), "dT = 0.100000 et V=15.000000");
    EXPECT_EQ(P::etat(*form).V, 15);
}

// The main window shown at its stored size on the test's screen, where no window manager maximises
// it, its timers stopped; then resized as a program resizes it.
class MainFormView : public testing::Test {
protected:
    void TearDown() override
    {
        delete form;
        Form1 = nullptr;
        test_seam::TakeMessageBoxes();
    }
    void Show()
    {
        form->TimerdT->SetEnabled(false);
        form->TimerAffichage->SetEnabled(false);
        form->SetWindowState(wsNormal);
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
        QApplication::processEvents();
    }
    // The form made width × height, until the view has the part of it beside the side panel.
    void Resize(int width, int height)
    {
        form->SetBounds(0, 0, width, height);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return form->OpenGLPanel1->Width() == width - form->Panel1->Width() &&
                       form->OpenGLPanel1->Height() == height;
            },
            5000))
            << "the view is " << form->OpenGLPanel1->Width() << " x " << form->OpenGLPanel1->Height();
        QApplication::processEvents();
    }
    // The viewport of the panel's own context, and its projection's aspect ratio.
    std::array<GLint, 4> Viewport()
    {
        std::array<GLint, 4> viewport{};
        GLdouble p[16] = {};
        form->OpenGLPanel1->MakeOpenGLPanelCurrent();
        glGetIntegerv(GL_VIEWPORT, viewport.data());
        glGetDoublev(GL_PROJECTION_MATRIX, p);
        form->OpenGLPanel1->MakeOpenGLPanelNotCurrent();
        aspect = p[5] / p[0];
        return viewport;
    }

    TForm1* form = nullptr;
    double aspect = 0;
};

// The stored layout names the handler for the panel's OnResize: the panel's own context follows the
// view through a larger and a smaller window.
TEST_F(MainFormView, FollowsEachNewSizeOfThePanel)
{
    Application->CreateForm(Form1);
    form = Form1;
    Show();
    for (const auto& [width, height] : {std::pair{1000, 700}, std::pair{600, 400}}) {
        SCOPED_TRACE(testing::Message() << "form " << width << " x " << height);
        Resize(width, height);
        const int viewWidth = form->OpenGLPanel1->Width();
        EXPECT_EQ(Viewport(), (std::array<GLint, 4>{0, 0, viewWidth, height}));
        EXPECT_NEAR(aspect, static_cast<double>(viewWidth) / height, 1e-6);
    }
}

// A layout stored before the view followed its panel, without the handler's name: it still reads
// whole, and its view keeps the size it had when its context was made, as it always did.
TEST_F(MainFormView, ALayoutWithoutTheResizeHandlerStillReads)
{
    std::string older = Unit1Layout;
    const std::string wiring = "    OnResize = OpenGLPanel1Resize\n";
    const std::size_t at = older.find(wiring);
    ASSERT_NE(at, std::string::npos);
    older.erase(at, wiring.size());

    ASSERT_NO_THROW(form = P::WithLayout(Application, older.c_str()));
    EXPECT_FALSE(form->OpenGLPanel1->OnResize);
    EXPECT_TRUE(form->OpenGLPanel1->OnInit);
    EXPECT_TRUE(form->OpenGLPanel1->OnPaint);
    Show();
    const std::array<GLint, 4> first{0, 0, form->OpenGLPanel1->Width(), form->OpenGLPanel1->Height()};
    EXPECT_EQ(Viewport(), first);
    Resize(1000, 700);
    EXPECT_EQ(Viewport(), first);
    EXPECT_TRUE(test_seam::TakeMessageBoxes().empty());
}

} // namespace
