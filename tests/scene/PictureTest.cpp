// What the view shows after a second of the run, read back from the frame just drawn: the sky
// above the horizon, the sea below it, and the buoy, its flag and the sail where the camera puts
// them. Regions of colour are checked, not exact pixels.
#include "scene/Degrees.h"
#include "tests/scene/Feedback.h"
#include "tests/scene/SceneRun.h"
#include "tests/support/GlContextFixture.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

namespace {

struct Rgb {
    double r = 0, g = 0, b = 0;
    double Brightness() const { return (r + g + b) / 3; }
};

std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// The frame just drawn, read back from the back buffer before any swap, addressed by OpenGL's
// window coordinates (rows from the bottom).
class Picture {
public:
    static Picture OfBackBuffer(int width, int height)
    {
        Picture picture;
        picture.width = width;
        picture.height = height;
        picture.rgb.resize(static_cast<std::size_t>(width) * height * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, picture.rgb.data());
        return picture;
    }

    // Mean colour of the rows from y0 to y1.
    Rgb MeanOfRows(int y0, int y1) const { return Mean(0, y0, width - 1, y1); }

    // Mean colour of the square of half-side radius about (x, y).
    Rgb MeanAround(double x, double y, int radius) const
    {
        const int cx = static_cast<int>(std::lround(x));
        const int cy = static_cast<int>(std::lround(y));
        return Mean(cx - radius, cy - radius, cx + radius, cy + radius);
    }

private:
    Rgb Mean(int x0, int y0, int x1, int y1) const
    {
        Rgb sum;
        int count = 0;
        for (int y = std::max(y0, 0); y <= std::min(y1, height - 1); ++y) {
            for (int x = std::max(x0, 0); x <= std::min(x1, width - 1); ++x) {
                const unsigned char* p = &rgb[3 * (static_cast<std::size_t>(y) * width + x)];
                sum.r += p[0];
                sum.g += p[1];
                sum.b += p[2];
                ++count;
            }
        }
        if (count > 0) {
            sum.r /= count;
            sum.g /= count;
            sum.b /= count;
        }
        return sum;
    }

    int width = 0, height = 0;
    std::vector<unsigned char> rgb; // rows from the bottom, three bytes a pixel
};

// A point of the boat frame, in the world.
Point3 OnBoat(const Etat& etat, double x, double y, double z)
{
    const double c = std::cos(etat.theta), s = std::sin(etat.theta);
    return {etat.x + x * c - y * s, etat.y + x * s + y * c, z};
}

} // namespace

class PictureTest : public GlContextFixture {};

TEST_F(PictureTest, ShowsSkyAboveTheSeaAndTheBuoyFlagAndSailWhereTheCameraPutsThem)
{
    SetUpViewFromAssets(windowWidth, windowHeight);
    // A second of the run: the first frame takes the wind in, ten steps of the model move the boat
    // and fill the sail, and the frame after them is the picture.
    SceneRun run;
    run.DrawFrame();
    for (int step = 0; step < 10; ++step) {
        StepBoat(run.etat, 0.1f, run.deltav, run.deltag);
    }
    run.DrawFrame();

    const Picture picture = Picture::OfBackBuffer(windowWidth, windowHeight);
    const WindowToObject camera = WindowToObject::Current();
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const Etat& etat = run.etat;

    // The horizon: the sea ends at the sky dome, 1000 units from the eye.
    const double heading = DegreesToRadians(run.camera.direction);
    const Point3 farSea = camera.Project(
        {run.camera.camX + 990 * std::cos(heading), run.camera.camY - 990 * std::sin(heading), 0});
    ASSERT_GT(farSea.y, 20);
    ASSERT_LT(farSea.y, viewport[3] - 20);
    const int horizon = static_cast<int>(farSea.y);
    const Rgb sky = picture.MeanOfRows(horizon + 10, viewport[3] - 1);
    const Rgb sea = picture.MeanOfRows(0, horizon - 10);
    EXPECT_GT(sky.b, sky.r + 40) << "blue sky " << sky;
    EXPECT_GT(sea.b, sea.r + 40) << "blue sea " << sea;
    EXPECT_GT(sky.Brightness(), sea.Brightness() + 30) << "sky " << sky << " over the darker sea " << sea;

    const Point3 buoy = camera.Project({0, 0, 0});
    const Rgb red = picture.MeanAround(buoy.x, buoy.y, 1);
    EXPECT_GT(red.r, 80) << "buoy " << red;
    EXPECT_GT(red.r, 2 * red.g) << "buoy " << red;
    EXPECT_GT(red.r, 2 * red.b) << "buoy " << red;

    const double swing = run.flagAngle * kPi / 180;
    const Point3 flag = camera.Project({4 * std::sin(swing) / 3, -4 * std::cos(swing) / 3, 14});
    const Rgb green = picture.MeanAround(flag.x, flag.y, 1);
    EXPECT_GT(green.g, green.r + 60) << "flag " << green;
    EXPECT_GT(green.g, green.b + 60) << "flag " << green;

    // Inside the sail's fan, between its tack and the two middle points of the leech.
    const double b = -std::atan(0.002 * etat.fv);
    const double sx = -5.0 / 3, sy = 4 * b / 3, sz = 16.0 / 3;
    const double c = std::cos(run.deltav), s = std::sin(run.deltav);
    const Point3 sail = camera.Project(OnBoat(etat, 5 + sx * c - sy * s, -0.01 + sx * s + sy * c, 0.01 + sz));
    const Rgb cloth = picture.MeanAround(sail.x, sail.y, 1);
    EXPECT_GT(cloth.Brightness(), 150) << "sail " << cloth;
    EXPECT_GT(cloth.r, cloth.b) << "cream sail cloth " << cloth;
}
