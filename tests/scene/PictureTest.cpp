// What the running window shows after a second: taken from the screen over the panel, the
// sky above the horizon, the sea below it, and the buoy, its flag and the sail where the camera
// puts them. Regions of colour are checked, not exact pixels.
#include "platform/winapi/Records.h"
#include "scene/Degrees.h"
#include "tests/scene/Feedback.h"
#include "tests/scene/SceneForm.h"
#include "tests/scene/ScreenGrab.h"

#include <GL/gl.h>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace {

struct Rgb {
    double r = 0, g = 0, b = 0;
    double Brightness() const { return (r + g + b) / 3; }
};

std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// The panel as the screen shows it, addressed by OpenGL's window coordinates (rows from the
// bottom); pixels off the screen are left out.
class Picture {
public:
    static Picture OfPanel(TOpenGLPanel& panel)
    {
        Picture picture;
        const QPoint origin = panel.Widget()->mapToGlobal(QPoint(0, 0));
        picture.panelHeight = panel.Height();
        picture.grab =
            GrabScreen(panel.Handle()->display, origin.x(), origin.y(), panel.Width(), panel.Height());
        picture.originX = origin.x();
        picture.originY = origin.y();
        return picture;
    }

    // Mean colour of the rows from y0 to y1.
    Rgb MeanOfRows(int y0, int y1) const { return Mean(0, y0, 1 << 20, y1); }

    // Mean colour of the square of half-side radius about (x, y).
    Rgb MeanAround(double x, double y, int radius) const
    {
        const int cx = static_cast<int>(std::lround(x));
        const int cy = static_cast<int>(std::lround(y));
        return Mean(cx - radius, cy - radius, cx + radius, cy + radius);
    }

    bool Empty() const { return grab.width == 0; }

private:
    Rgb Mean(int x0, int y0, int x1, int y1) const
    {
        Rgb sum;
        int count = 0;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const int column = originX + x - grab.left;
                const int row = originY + (panelHeight - 1 - y) - grab.top;
                if (column < 0 || column >= grab.width || row < 0 || row >= grab.height) {
                    continue;
                }
                const unsigned char* p = &grab.rgb[3 * (static_cast<std::size_t>(row) * grab.width + column)];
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

    ScreenGrab grab;
    int originX = 0, originY = 0, panelHeight = 0;
};

// A point of the boat frame, in the world.
Point3 OnBoat(const Etat& etat, double x, double y, double z)
{
    const double c = std::cos(etat.theta), s = std::sin(etat.theta);
    return {etat.x + x * c - y * s, etat.y + x * s + y * c, z};
}

} // namespace

TEST(PictureTest, RunningWindowShowsSkyAboveTheSeaAndTheBuoyFlagAndSailWhereTheCameraPutsThem)
{
    TForm1& form = ShownMainForm();
    const SceneState saved = SceneState::Of(form);
    StartState().ApplyTo(form);
    QTest::qWait(1000);
    // One more frame through the panel's own paint cycle, so that the picture and the state agree.
    form.OpenGLPanel1->Repaint();

    const Picture picture = Picture::OfPanel(*form.OpenGLPanel1);
    ASSERT_FALSE(picture.Empty()) << "the panel is off the screen";
    PanelContext current(form);
    const WindowToObject camera = WindowToObject::Current();
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const Etat etat = TForm1Probe::etat(form);
    const float flagAngle = TForm1Probe::flagAngle(form);
    const float deltav = TForm1Probe::deltav(form);
    saved.ApplyTo(form);

    // The horizon: the sea ends at the sky dome, 1000 units from the eye.
    const double heading = DegreesToRadians(TForm1Probe::direction(form));
    const Point3 farSea = camera.Project({TForm1Probe::camX(form) + 990 * std::cos(heading),
                                          TForm1Probe::camY(form) - 990 * std::sin(heading), 0});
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

    const double swing = flagAngle * kPi / 180;
    const Point3 flag = camera.Project({4 * std::sin(swing) / 3, -4 * std::cos(swing) / 3, 14});
    const Rgb green = picture.MeanAround(flag.x, flag.y, 1);
    EXPECT_GT(green.g, green.r + 60) << "flag " << green;
    EXPECT_GT(green.g, green.b + 60) << "flag " << green;

    // Inside the sail's fan, between its tack and the two middle points of the leech.
    const double b = -std::atan(0.002 * etat.fv);
    const double sx = -5.0 / 3, sy = 4 * b / 3, sz = 16.0 / 3;
    const double c = std::cos(deltav), s = std::sin(deltav);
    const Point3 sail = camera.Project(OnBoat(etat, 5 + sx * c - sy * s, -0.01 + sx * s + sy * c, 0.01 + sz));
    const Rgb cloth = picture.MeanAround(sail.x, sail.y, 1);
    EXPECT_GT(cloth.Brightness(), 150) << "sail " << cloth;
    EXPECT_GT(cloth.r, cloth.b) << "cream sail cloth " << cloth;
}
