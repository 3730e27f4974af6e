// The X-connection object on the real X server: one display for the process, the GLX error base
// and the FBConfig table it keeps, and a connection of its own closed in order.
#include "platform/x11/XConnection.h"
#include "platform/x11/DisplayRecord.h"
#include "platform/x11/Testing.h"
#include "tests/support/XServerFixture.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cstring>

using namespace openglpanel::x11;

namespace {

using XConnections = XServerFixture;

// Asks the server itself through glXQueryExtension, apart from anything the layer keeps, so each
// test has a value of its own to compare with; -1 when the display offers no GLX.
int GlxErrorBaseAskedOf(Display* display)
{
    int errorBase = 0;
    int eventBase = 0;
    return glXQueryExtension(display, &errorBase, &eventBase) ? errorBase : -1;
}

// The same formats, in the same order, with the same descriptions.
void ExpectSameFormats(const std::vector<PixelFormatOffer>& actual,
                       const std::vector<PixelFormatOffer>& expected)
{
    // The size is an ASSERT because the loop below indexes both vectors with the same i and would
    // read past the shorter one.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].visualId, expected[i].visualId) << i;
        // Whole descriptors are compared byte for byte with memcmp, so every field must agree.
        EXPECT_EQ(std::memcmp(&actual[i].descriptor, &expected[i].descriptor, sizeof(PIXELFORMATDESCRIPTOR)),
                  0)
            << i;
    }
}

// Every configuration of the screen asked one by one: the ones a window format can be made of, in
// the order glXGetFBConfigs lists them, single-sampled ones first.
std::vector<GLXFBConfig> EveryOfferedConfigAskedInTurn(Display* display, int screen)
{
    // Reads one attribute of one configuration; a query that fails leaves the value at 0, which
    // every test below counts as the attribute being absent.
    auto attribute = [&](GLXFBConfig config, int name) {
        int value = 0;
        glXGetFBConfigAttrib(display, config, name, &value);
        return value;
    };
    int count = 0;
    // glXGetFBConfigs fills in count and returns an array that XFree releases below, once the
    // chosen handles have been copied out.
    GLXFBConfig* all = glXGetFBConfigs(display, screen, &count);
    std::vector<GLXFBConfig> single;
    std::vector<GLXFBConfig> multisampled;
    for (int i = 0; i < count; ++i) {
        // A configuration is kept only if it can draw to a window, renders RGBA, is X-renderable
        // with a visual, and that visual is TrueColor.
        if ((attribute(all[i], GLX_DRAWABLE_TYPE) & GLX_WINDOW_BIT) != 0 &&
            (attribute(all[i], GLX_RENDER_TYPE) & GLX_RGBA_BIT) != 0 &&
            attribute(all[i], GLX_X_RENDERABLE) != 0 && attribute(all[i], GLX_VISUAL_ID) != 0 &&
            attribute(all[i], GLX_X_VISUAL_TYPE) == GLX_TRUE_COLOR) {
            (attribute(all[i], GLX_SAMPLE_BUFFERS) != 0 ? multisampled : single).push_back(all[i]);
        }
    }
    XFree(all);
    // Appending keeps each group in listing order: a listing of S1 M1 S2 M2 gives S1 S2 M1 M2.
    single.insert(single.end(), multisampled.begin(), multisampled.end());
    return single;
}

TEST_F(XConnections, TablePicksOutTheSameConfigurationsInTheListingsOrder)
{
    const int screen = DefaultScreen(display);
    const std::vector<GLXFBConfig> expected = EveryOfferedConfigAskedInTurn(display, screen);
    const std::vector<PixelFormatOffer> table = QueryGlxPixelFormats(display, screen);
    ASSERT_EQ(table.size(), expected.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        // The message names a format by its number counted from 1, which is i + 1.
        EXPECT_EQ(table[i].config, expected[i]) << "format " << i + 1;
    }
    EXPECT_GT(SingleSampledCount(table), 0u);
    // Together with the line above, this needs a server that offers both kinds: at least one
    // single-sampled configuration and fewer single-sampled than in all, so at least one
    // multisampled one stays in the table.
    EXPECT_LT(SingleSampledCount(table), table.size()) << "the multisampled configurations stay";
}

TEST_F(XConnections, ProcessConnectionIsOpenedOnceAndIsNotTheCallers)
{
    XConnection& process = XConnection::Process();
    // Given the fixture's own display name, Open still makes a display of its own rather than
    // handing back the caller's.
    XDisplay* own = process.Open(DisplayString(display));
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, display);
    EXPECT_EQ(process.Open(nullptr), own) << "opening again gives the connection already open";
    EXPECT_EQ(process.Handle(), own);
    EXPECT_STREQ(DisplayString(own), DisplayString(display));
}

TEST_F(XConnections, GlxErrorBaseIsTheServersForEveryDisplay)
{
    // Open with no name gives the process connection's display whether this test runs first or
    // after another that opened it, since opening again returns the display already open.
    XDisplay* own = XConnection::Process().Open();
    ASSERT_NE(own, nullptr);
    const int asked = GlxErrorBaseAskedOf(display);
    ASSERT_GT(asked, 0) << "the test server has GLX";
    EXPECT_EQ(XConnection::Process().GlxErrorBase(), asked);
    EXPECT_EQ(GlxErrorBaseOf(own), asked);
    // A display the connection did not open is asked directly, and gives the same base.
    EXPECT_EQ(GlxErrorBaseOf(display), asked) << "a display not ours is asked";
    EXPECT_EQ(GlxErrorBaseOf(nullptr), -1);
}

TEST_F(XConnections, FBConfigTableIsKeptAndAgreesWithGlx)
{
    XConnection& process = XConnection::Process();
    XDisplay* own = process.Open();
    ASSERT_NE(own, nullptr);
    const int screen = DefaultScreen(own);
    const std::vector<PixelFormatOffer> table = process.PixelFormats(screen);
    ASSERT_FALSE(table.empty());
    // The fixture's display is a separate connection to the same server, so its query must give
    // the same visual ids and descriptors.
    ExpectSameFormats(table, QueryGlxPixelFormats(display, DefaultScreen(display)));

    // Kept: asked again, the same configurations of the same display come back.
    const std::vector<PixelFormatOffer> again = XConnection::PixelFormatsOf(own, screen);
    ASSERT_EQ(again.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(again[i].config, table[i].config) << i;
    }
    // Another display's formats are its own configurations, in the same order.
    const std::vector<PixelFormatOffer> theirs = XConnection::PixelFormatsOf(display, DefaultScreen(display));
    ExpectSameFormats(theirs, table);
    // A null display gives an empty table rather than failing.
    EXPECT_TRUE(XConnection::PixelFormatsOf(nullptr, 0).empty());
}

TEST_F(XConnections, ConnectionOfItsOwnClosesAndOpensAgain)
{
    XConnection connection;
    EXPECT_EQ(connection.Handle(), nullptr);
    // A connection never opened reports -1, the same value a closed one reports below.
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

    // After Close the table has to be made again for the new display, since the old one went with
    // its display.
    XDisplay* reopened = connection.Open(DisplayString(display));
    ASSERT_NE(reopened, nullptr);
    EXPECT_FALSE(connection.PixelFormats(DefaultScreen(reopened)).empty());
}

TEST_F(XConnections, PreparedTableIsTheOneAskedFor)
{
    XConnection connection;
    // Without a display there is nothing to prepare, so no table is marked as asked.
    connection.PreparePixelFormats(0);
    EXPECT_FALSE(PixelFormatsAsked(connection, 0)) << "nothing to prepare without a display";

    XDisplay* opened = connection.Open(DisplayString(display));
    ASSERT_NE(opened, nullptr);
    const int screen = DefaultScreen(opened);
    connection.PreparePixelFormats(screen);
    EXPECT_TRUE(PixelFormatsAsked(connection, screen));
    const std::vector<PixelFormatOffer> prepared = connection.PixelFormats(screen);
    ASSERT_FALSE(prepared.empty());
    ExpectSameFormats(prepared, QueryGlxPixelFormats(display, DefaultScreen(display)));

    // Prepared once: asking or preparing again keeps the same configurations.
    connection.PreparePixelFormats(screen);
    const std::vector<PixelFormatOffer> again = connection.PixelFormats(screen);
    ASSERT_EQ(again.size(), prepared.size());
    for (std::size_t i = 0; i < prepared.size(); ++i) {
        EXPECT_EQ(again[i].config, prepared[i].config) << i;
    }
}

// Closing while the table is still being prepared waits for it: the preparing thread never uses a
// closed display (the sanitizer build would see it).
TEST_F(XConnections, ClosingWhilePreparingWaitsForTheTable)
{
    // Three rounds repeat the run between the preparing thread and Close, so that a use of the
    // closed display is more likely to show up in at least one of them.
    for (int round = 0; round < 3; ++round) {
        XConnection connection;
        XDisplay* opened = connection.Open(DisplayString(display));
        ASSERT_NE(opened, nullptr);
        connection.PreparePixelFormats(DefaultScreen(opened));
        connection.Close();
        EXPECT_EQ(connection.Handle(), nullptr);
        // Close leaves nothing asked and no table behind.
        EXPECT_FALSE(PixelFormatsAsked(connection, 0));
        EXPECT_TRUE(connection.PixelFormats(0).empty());
    }
}

TEST_F(XConnections, NoServerGivesNoConnection)
{
    XConnection connection;
    // Display number 4095 is expected to have no server; Open returns null, and the connection
    // keeps the same state as one never opened.
    EXPECT_EQ(connection.Open(":4095"), nullptr);
    EXPECT_EQ(connection.Handle(), nullptr);
    EXPECT_EQ(connection.GlxErrorBase(), -1);
}

} // namespace
