// Frames drawn by the real main form in its panel's context: the camera flown from the sliders,
// the memo line one frame late, the flag's swing, the matrix stack left as found.
#include "tests/scene/Feedback.h"
#include "tests/scene/SceneForm.h"
#include "tests/scene/TextureState.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr double kDegree = 3.14159265358979 / 180;

struct Frame {
    Point3 eye;
    Point3 forward; // unit view direction in the world
    GLint stackDepth;
    std::string memo;
};

} // namespace

class FrameDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = &ShownMainForm();
        saved = SceneState::Of(*form);
        StartState().ApplyTo(*form);
    }

    void TearDown() override { saved.ApplyTo(*form); }

    // One frame as the panel's paint event draws it, and where its camera stands and looks.
    Frame DrawFrame()
    {
        PanelContext current(*form);
        form->OpenGLPanel1Paint(form->OpenGLPanel1);
        return Camera();
    }

    Frame Camera()
    {
        Frame frame{};
        GLdouble m[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, m);
        // The matrix is a rotation R and a translation t: the eye is -R^T t, the view runs along
        // minus R's third row.
        frame.eye = {-(m[0] * m[12] + m[1] * m[13] + m[2] * m[14]),
                     -(m[4] * m[12] + m[5] * m[13] + m[6] * m[14]),
                     -(m[8] * m[12] + m[9] * m[13] + m[10] * m[14])};
        frame.forward = {-m[2], -m[6], -m[10]};
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &frame.stackDepth);
        frame.memo = form->Memo1->Text().c_str();
        return frame;
    }

    static void ExpectLookingAlong(const Frame& frame, Point3 direction)
    {
        const double length = std::hypot(direction.x, direction.y, direction.z);
        EXPECT_NEAR(frame.forward.x, direction.x / length, 1e-5);
        EXPECT_NEAR(frame.forward.y, direction.y / length, 1e-5);
        EXPECT_NEAR(frame.forward.z, direction.z / length, 1e-5);
    }

    TForm1* form = nullptr;
    SceneState saved{};
};

TEST_F(FrameDrawingTest, FirstFrameLooksFromTheStartPlaceAtTheSeaAhead)
{
    const Frame frame = DrawFrame();

    const Etat& etat = TForm1Probe::etat(*form);
    EXPECT_EQ(etat.V, 10);
    EXPECT_EQ(TForm1Probe::vitesseCam(*form), 0);
    EXPECT_EQ(TForm1Probe::camZ(*form), 20);
    EXPECT_EQ(TForm1Probe::direction(*form), -50);
    EXPECT_NEAR(frame.eye.x, -30, 1e-4);
    EXPECT_NEAR(frame.eye.y, -20, 1e-4);
    EXPECT_NEAR(frame.eye.z, 20, 1e-4);
    ExpectLookingAlong(frame, {34.2788 + 30, 56.6044 + 20, -20});
    EXPECT_EQ(frame.stackDepth, 1);
}

TEST_F(FrameDrawingTest, CameraTravelsAlongLastFramesHeadingAndLooksAlongTheNewOne)
{
    const struct {
        int heading, speed, height;
    } cases[] = {{0, 100, 20}, {90, 100, 20}, {-50, 100, 5}, {0, -100, 100}, {180, 37, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE("heading " + std::to_string(c.heading) + ", speed " + std::to_string(c.speed));
        StartState().ApplyTo(*form);
        form->TrackBar3->SetPosition(c.heading);
        form->TrackBar4->SetPosition(c.speed);
        form->TrackBar6->SetPosition(c.height);
        const double step = c.speed * 0.01;
        const double a = c.heading * kDegree;
        const Point3 ahead{std::cos(a), -std::sin(a), 0};

        // The first frame still travels along the start heading, 0; the view turns at once.
        Frame frame = DrawFrame();
        EXPECT_NEAR(frame.eye.x, -30 + step, 1e-4);
        EXPECT_NEAR(frame.eye.y, -20, 1e-4);
        EXPECT_NEAR(frame.eye.z, c.height, 1e-4);
        ExpectLookingAlong(frame, {100 * ahead.x, 100 * ahead.y, -static_cast<double>(c.height)});
        for (int n = 1; n <= 3; ++n) {
            frame = DrawFrame();
            EXPECT_NEAR(frame.eye.x, -30 + step + n * step * ahead.x, 1e-4) << "frame " << n + 1;
            EXPECT_NEAR(frame.eye.y, -20 + n * step * ahead.y, 1e-4) << "frame " << n + 1;
            EXPECT_EQ(frame.stackDepth, 1);
        }
    }
}

TEST_F(FrameDrawingTest, MemoShowsTheWindOfThePreviousFrame)
{
    EXPECT_EQ(DrawFrame().memo, "dT = 0.100000 et V=0.000000");
    form->TrackBar5->SetPosition(15);
    EXPECT_EQ(DrawFrame().memo, "dT = 0.100000 et V=10.000000");
    EXPECT_EQ(DrawFrame().memo, "dT = 0.100000 et V=15.000000");
    EXPECT_EQ(TForm1Probe::etat(*form).V, 15);
}

TEST_F(FrameDrawingTest, FlagSwingsToTheOtherSideInEveryFrameStartingAtMinusEight)
{
    TForm1Probe::etat(*form).x = 500; // the boat out of the way
    for (const double expected : {-8.0, 8.0, -8.0, 8.0}) {
        std::vector<Point3> tips;
        {
            PanelContext current(*form);
            WindowToObject toWorld{};
            const std::vector<FeedbackPrimitive> primitives = CaptureFeedbackPrimitives(
                [&] {
                    form->OpenGLPanel1Paint(form->OpenGLPanel1);
                    toWorld = WindowToObject::Current();
                },
                1 << 23);
            // The flag's outer corner: 4 units from the pole, at height 14.
            for (const FeedbackPrimitive& primitive : primitives) {
                for (const FeedbackVertex& vertex : primitive.vertices) {
                    const Point3 p = toWorld(vertex);
                    if (primitive.kind == FeedbackPrimitive::Polygon && std::abs(p.z - 14) < 0.01 &&
                        std::abs(std::hypot(p.x, p.y) - 4) < 0.01) {
                        tips.push_back(p);
                    }
                }
            }
        }
        ASSERT_FALSE(tips.empty()) << "no flag in the frame";
        for (const Point3& tip : tips) {
            EXPECT_NEAR(std::atan2(tip.x, -tip.y) / kDegree, expected, 0.01);
        }
        EXPECT_EQ(TForm1Probe::flagAngle(*form), expected);
    }
}

TEST_F(FrameDrawingTest, ThePanelsOwnSetUpLoadedTheTextures)
{
    PanelContext current(*form);
    for (GLuint name = 0; name < 8; ++name) {
        EXPECT_EQ(TextureLevelWidth(name, 0), 256) << "texture " << name;
    }
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(mode, GL_REPLACE);
}
