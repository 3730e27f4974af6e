// The X-connection object on the real X server: one display for the process, the GLX error base
// and the FBConfig table it keeps, and a connection of its own closed in order.
#include "platform/x11/XConnection.h"
#include "tests/support/XServerFixture.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cstring>

using namespace openglpanel::x11;

namespace {

using XConnections = XServerFixture;

int GlxErrorBaseAskedOf(Display* display)
{
    int errorBase = 0;
    int eventBase = 0;
    return glXQueryExtension(display, &errorBase, &eventBase) ? errorBase : -1;
}

// The same formats, in the same order, with the same descriptions.
void ExpectSameFormats(const std::vector<GlxPixelFormat>& actual, const std::vector<GlxPixelFormat>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].visualId, expected[i].visualId) << i;
        EXPECT_EQ(std::memcmp(&actual[i].descriptor, &expected[i].descriptor, sizeof(PIXELFORMATDESCRIPTOR)),
                  0)
            << i;
    }
}

TEST_F(XConnections, ProcessConnectionIsOpenedOnceAndIsNotTheCallers)
{
    XConnection& process = XConnection::Process();
    XDisplay* own = process.Open(DisplayString(display));
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, display);
    EXPECT_EQ(process.Open(nullptr), own) << "opening again gives the connection already open";
    EXPECT_EQ(process.Handle(), own);
    EXPECT_STREQ(DisplayString(own), DisplayString(display));
}

TEST_F(XConnections, GlxErrorBaseIsTheServersForEveryDisplay)
{
    XDisplay* own = XConnection::Process().Open();
    ASSERT_NE(own, nullptr);
    const int asked = GlxErrorBaseAskedOf(display);
    ASSERT_GT(asked, 0) << "the test server has GLX";
    EXPECT_EQ(XConnection::Process().GlxErrorBase(), asked);
    EXPECT_EQ(XConnection::GlxErrorBaseOf(own), asked);
    EXPECT_EQ(XConnection::GlxErrorBaseOf(display), asked) << "a display not ours is asked";
    EXPECT_EQ(XConnection::GlxErrorBaseOf(nullptr), -1);
}

TEST_F(XConnections, FBConfigTableIsKeptAndAgreesWithGlx)
{
    XConnection& process = XConnection::Process();
    XDisplay* own = process.Open();
    ASSERT_NE(own, nullptr);
    const int screen = DefaultScreen(own);
    const std::vector<GlxPixelFormat> table = process.PixelFormats(screen);
    ASSERT_FALSE(table.empty());
    ExpectSameFormats(table, QueryGlxPixelFormats(display, DefaultScreen(display)));

    // Kept: asked again, the same configurations of the same display come back.
    const std::vector<GlxPixelFormat> again = XConnection::PixelFormatsOf(own, screen);
    ASSERT_EQ(again.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(again[i].config, table[i].config) << i;
    }
    // Another display's formats are its own configurations, in the same order.
    const std::vector<GlxPixelFormat> theirs = XConnection::PixelFormatsOf(display, DefaultScreen(display));
    ExpectSameFormats(theirs, table);
    EXPECT_TRUE(XConnection::PixelFormatsOf(nullptr, 0).empty());
}

TEST_F(XConnections, ConnectionOfItsOwnClosesAndOpensAgain)
{
    XConnection connection;
    EXPECT_EQ(connection.Handle(), nullptr);
    EXPECT_EQ(connection.GlxErrorBase(), -1);
    EXPECT_TRUE(connection.PixelFormats(0).empty()) << "no table without a display";

    XDisplay* opened = connection.Open(DisplayString(display));
    ASSERT_NE(opened, nullptr);
    EXPECT_NE(opened, XConnection::Process().Handle());
    EXPECT_EQ(connection.GlxErrorBase(), GlxErrorBaseAskedOf(display));
    EXPECT_FALSE(connection.PixelFormats(DefaultScreen(opened)).empty());

    connection.Close();
    EXPECT_EQ(connection.Handle(), nullptr);
    EXPECT_EQ(connection.GlxErrorBase(), -1);
    EXPECT_TRUE(connection.PixelFormats(0).empty()) << "the table goes with its display";
    connection.Close(); // closing twice is harmless

    XDisplay* reopened = connection.Open(DisplayString(display));
    ASSERT_NE(reopened, nullptr);
    EXPECT_FALSE(connection.PixelFormats(DefaultScreen(reopened)).empty());
}

TEST_F(XConnections, NoServerGivesNoConnection)
{
    XConnection connection;
    EXPECT_EQ(connection.Open(":4095"), nullptr);
    EXPECT_EQ(connection.Handle(), nullptr);
    EXPECT_EQ(connection.GlxErrorBase(), -1);
}

} // namespace
