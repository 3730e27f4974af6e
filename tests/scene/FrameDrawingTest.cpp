// Frames drawn from plain values on a context of the test's own: the controls taken into the state,
// the camera flown along last frame's heading, the flag's swing, the matrix stack left as found.
#include "tests/scene/Feedback.h"
#include "tests/scene/SceneRun.h"
#include "tests/support/GlContextFixture.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr double kDegree = 3.14159265358979 / 180;

struct View {
    Point3 eye;
    Point3 forward; // unit view direction in the world
    GLint stackDepth;
};

} // namespace

class FrameDrawingTest : public GlContextFixture {
protected:
    // One frame of the run, and where its camera stands and looks.
    View DrawFrame()
    {
        run.DrawFrame();
        return CurrentView();
    }

    static View CurrentView()
    {
        View view{};
        GLdouble m[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, m);
        // The matrix is a rotation R and a translation t: the eye is -R^T t, the view runs along
        // minus R's third row.
        view.eye = {-(m[0] * m[12] + m[1] * m[13] + m[2] * m[14]),
                    -(m[4] * m[12] + m[5] * m[13] + m[6] * m[14]),
                    -(m[8] * m[12] + m[9] * m[13] + m[10] * m[14])};
        view.forward = {-m[2], -m[6], -m[10]};
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &view.stackDepth);
        return view;
    }

    static void ExpectLookingAlong(const View& view, Point3 direction)
    {
        const double length = std::hypot(direction.x, direction.y, direction.z);
        EXPECT_NEAR(view.forward.x, direction.x / length, 1e-5);
        EXPECT_NEAR(view.forward.y, direction.y / length, 1e-5);
        EXPECT_NEAR(view.forward.z, direction.z / length, 1e-5);
    }

    SceneRun run;
};

TEST_F(FrameDrawingTest, FirstFrameTakesTheControlsAndLooksFromTheStartPlaceAtTheSeaAhead)
{
    const View view = DrawFrame();

    EXPECT_EQ(run.etat.V, 10);
    EXPECT_EQ(run.camera.vitesseCam, 0);
    EXPECT_EQ(run.camera.camZ, 20);
    EXPECT_EQ(run.camera.direction, -50);
    EXPECT_EQ(run.camera.camX, -30);
    EXPECT_EQ(run.camera.camY, -20);
    EXPECT_NEAR(view.eye.x, -30, 1e-4);
    EXPECT_NEAR(view.eye.y, -20, 1e-4);
    EXPECT_NEAR(view.eye.z, 20, 1e-4);
    ExpectLookingAlong(view, {34.2788 + 30, 56.6044 + 20, -20});
    EXPECT_EQ(view.stackDepth, 1);
}

TEST_F(FrameDrawingTest, CameraTravelsAlongLastFramesHeadingAndLooksAlongTheNewOne)
{
    const struct {
        int heading, speed, height;
    } cases[] = {{0, 100, 20}, {90, 100, 20}, {-50, 100, 5}, {0, -100, 100}, {180, 37, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE("heading " + std::to_string(c.heading) + ", speed " + std::to_string(c.speed));
        run = SceneRun{};
        run.controls.cameraHeading = c.heading;
        run.controls.cameraSpeed = c.speed;
        run.controls.cameraHeight = c.height;
        const double step = c.speed * 0.01;
        const double a = c.heading * kDegree;
        const Point3 ahead{std::cos(a), -std::sin(a), 0};

        // The first frame still travels along the start heading, 0; the view turns at once.
        View frame = DrawFrame();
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

TEST_F(FrameDrawingTest, FlagSwingsToTheOtherSideInEveryFrameStartingAtMinusEight)
{
    SetUpViewFromAssets(windowWidth, windowHeight);
    run.etat.x = 500; // the boat out of the way
    for (const double expected : {-8.0, 8.0, -8.0, 8.0}) {
        std::vector<Point3> tips;
        WindowToObject toWorld{};
        const std::vector<FeedbackPrimitive> primitives = CaptureFeedbackPrimitives(
            [&] {
                run.DrawFrame();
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
        ASSERT_FALSE(tips.empty()) << "no flag in the frame";
        for (const Point3& tip : tips) {
            EXPECT_NEAR(std::atan2(tip.x, -tip.y) / kDegree, expected, 0.01);
        }
        EXPECT_EQ(run.flagAngle, expected);
    }
}
