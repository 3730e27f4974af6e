// TTimer: OnTimer every Interval milliseconds while Enabled; a timer with Interval 0 or disabled
// never fires, as the class library's does not.
#include "platform/vcl/Vcl.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct TickCount : TObject {
    void Tick(TObject*) { ++ticks; }
    int ticks = 0;
};

TEST(Timer, FiresEveryIntervalOnlyWhenEnabledWithAnInterval)
{
    const struct {
        const char* name;
        bool enabled;
        unsigned interval;
        bool fires;
    } cases[] = {
        {"enabled, every 20 ms", true, 20, true},
        {"enabled, Interval 0", true, 0, false},
        {"disabled, every 20 ms", false, 20, false},
        {"disabled, Interval 0", false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TickCount count;
        TTimer timer(nullptr); // running from here, every second
        timer.OnTimer = TNotifyEvent(&count, &TickCount::Tick);
        timer.SetInterval(c.interval);
        timer.SetEnabled(c.enabled);
        QElapsedTimer clock;
        clock.start();
        QTest::qWait(200);
        const auto elapsed = static_cast<int>(clock.elapsed());
        if (c.fires) {
            EXPECT_GE(count.ticks, 2);
            // Never faster than its interval: ticks that fall due together come as one.
            EXPECT_LE(count.ticks, elapsed / static_cast<int>(c.interval) + 1);
        } else {
            EXPECT_EQ(count.ticks, 0);
        }
    }
}

} // namespace
