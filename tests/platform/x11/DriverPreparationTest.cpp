// The threads that make the pixel-format tables: a connection answers Handle() while a table is
// being made on another thread, and waits for the preparation within its limit, leaving the
// display open (and saying so) rather than closing it under a thread still using it. The test
// holds the connection's display with XLockDisplay, so that whatever asks the server for the table
// stands still until it lets go: no timing decides the outcome.
#include "platform/x11/DisplayRecord.h"
#include "platform/x11/Testing.h"
#include "platform/x11/XConnection.h"
#include "tests/support/XServerFixture.h"

#include <X11/Xlib.h>
#include <gmock/gmock.h>

#include <chrono>
#include <future>
#include <thread>

using namespace openglpanel::x11;
using namespace std::chrono_literals;

namespace {

using DriverPreparations = XServerFixture;

// Whether the display's table has been asked for, read from its record (not through the
// connection, whose lock is what the tests watch); waits a while for another thread to ask.
bool TableAskedSoon(XDisplay* display, int screen)
{
    const std::shared_ptr<DisplayRecord> record = DisplayRecord::Of(display);
    for (int wait = 0; wait < 1000 && !record->PixelFormats().Asked(screen); ++wait) {
        std::this_thread::sleep_for(5ms);
    }
    return record->PixelFormats().Asked(screen);
}

// Handle() and the GLX error base answer on any thread while another thread is making the first
// table on the connection's display, and while the preparation is: neither is behind the table.
TEST_F(DriverPreparations, TheConnectionAnswersWhileATableIsBeingMade)
{
    for (const bool prepared : {false, true}) {
        SCOPED_TRACE(prepared ? "made by the preparation" : "made by a first caller");
        XConnection connection;
        XDisplay* opened = connection.Open(DisplayString(display));
        ASSERT_NE(opened, nullptr);
        const int screen = DefaultScreen(opened);
        const int glxErrorBase = connection.GlxErrorBase();

        XLockDisplay(opened); // the table's requests wait for this
        std::future<std::vector<PixelFormatOffer>> asking;
        if (prepared) {
            connection.PreparePixelFormats(screen);
        } else {
            asking = std::async(std::launch::async, [&] { return connection.PixelFormats(screen); });
        }
        const bool asked = TableAskedSoon(opened, screen);
        auto answers = std::async(std::launch::async, [&] {
            return std::make_pair(connection.Handle(), connection.GlxErrorBase());
        });
        const bool answered = answers.wait_for(10s) == std::future_status::ready;
        EXPECT_FALSE(DisplayRecord::Of(opened)->PixelFormats().Ready(screen))
            << "the table waits for the display";
        XUnlockDisplay(opened);

        EXPECT_TRUE(asked);
        EXPECT_TRUE(answered) << "Handle() waited for the table";
        EXPECT_EQ(answers.get(), std::make_pair(opened, glxErrorBase));
        EXPECT_FALSE((prepared ? connection.PixelFormats(screen) : asking.get()).empty());
    }
}

// Close waits for the preparation within the limit; past it, the display is left open under the
// thread that still uses it, with a line on standard error, and the connection has no display.
TEST_F(DriverPreparations, CloseLeavesTheDisplayOpenWhenThePreparationOutlastsItsLimit)
{
    XDisplay* opened = nullptr;
    {
        XConnection connection(200ms);
        opened = connection.Open(DisplayString(display));
        ASSERT_NE(opened, nullptr);
        const int screen = DefaultScreen(opened);

        XLockDisplay(opened);
        connection.PreparePixelFormats(screen);
        ASSERT_TRUE(TableAskedSoon(opened, screen));
        testing::internal::CaptureStderr();
        auto closing = std::async(std::launch::async, [&] { connection.Close(); });
        const bool closed = closing.wait_for(20s) == std::future_status::ready;
        XUnlockDisplay(opened);
        closing.wait();
        const std::string said = testing::internal::GetCapturedStderr();

        EXPECT_TRUE(closed) << "Close waited past the preparation's limit";
        EXPECT_EQ(connection.Handle(), nullptr);
        EXPECT_THAT(said, testing::HasSubstr("is left open"));
        ASSERT_TRUE(DisplayRecordKept(opened)) << "the display was closed under the preparing thread";
        EXPECT_TRUE(
            DisplayRecord::Of(opened)->PixelFormats().WaitUntil(std::chrono::steady_clock::now() + 20s))
            << "the preparation ends once the display is free";
    } // the connection goes: its preparation's thread is ended
    XCloseDisplay(opened);
    EXPECT_FALSE(DisplayRecordKept(opened));
}

// Within the limit, FinishPreparing and Close wait the preparation out: the table is ready after
// the one, and the display closed after the other.
TEST_F(DriverPreparations, FinishingAndClosingWaitForThePreparation)
{
    XConnection connection;
    XDisplay* opened = connection.Open(DisplayString(display));
    ASSERT_NE(opened, nullptr);
    const int screen = DefaultScreen(opened);
    connection.PreparePixelFormats(screen);
    connection.FinishPreparing();
    EXPECT_TRUE(PixelFormatsReady(connection, screen));
    testing::internal::CaptureStderr();
    connection.Close();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(DisplayRecordKept(opened)) << "closed, its record with it";
}

} // namespace
