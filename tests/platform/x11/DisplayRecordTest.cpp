// The record the layer keeps for each display: made on the display's first use, holding what the
// server offers, the tables and the WGL strings, and gone once the display closes, so that a
// display opened again starts afresh.
#include "platform/x11/DisplayRecord.h"
#include "platform/x11/GlxExtensions.h"
#include "platform/x11/Testing.h"
#include "platform/x11/XConnection.h"
#include "tests/support/XServerFixture.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

#include <future>
#include <sstream>
#include <string>
#include <vector>

using namespace openglpanel::x11;

namespace {

using DisplayRecords = XServerFixture;

int GlxErrorBaseAskedOf(Display* display)
{
    int errorBase = 0;
    int eventBase = 0;
    return glXQueryExtension(display, &errorBase, &eventBase) ? errorBase : -1;
}

// Made on first use, the same record afterwards, and gone with its display, whoever closes it:
// nothing of it is left for a display opened next, even at the same address.
TEST_F(DisplayRecords, MadeOnFirstUseAndGoneWhenTheDisplayCloses)
{
    XDisplay* opened = OpenTestDisplay();
    ASSERT_NE(opened, nullptr);
    const int screen = DefaultScreen(opened);
    EXPECT_FALSE(DisplayRecordKept(opened)) << "nothing kept before the display is used";

    std::shared_ptr<DisplayRecord> record = DisplayRecord::Of(opened);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(DisplayRecordKept(opened));
    EXPECT_TRUE(record->DroppedAtClose());
    EXPECT_EQ(DisplayRecord::Of(opened), record);
    EXPECT_EQ(record->GlxErrorBase(), GlxErrorBaseAskedOf(opened));
    EXPECT_FALSE(XConnection::PixelFormatsOf(opened, screen).empty());
    EXPECT_TRUE(record->PixelFormats().Ready(screen)) << "the table is the record's";
    const std::weak_ptr<DisplayRecord> watched = record;
    record.reset();

    XCloseDisplay(opened);
    EXPECT_FALSE(DisplayRecordKept(opened)) << "the close hook dropped it";
    EXPECT_TRUE(watched.expired()) << "and nothing else holds it";
    EXPECT_EQ(DisplayRecord::Of(nullptr), nullptr);
    EXPECT_EQ(GlxErrorBaseOf(nullptr), -1);
}

// The WGL string served for a screen is made once per display and given back as it was; the next
// display made at the same place has a string of its own.
TEST_F(DisplayRecords, AWglListLivesAndDiesWithItsDisplay)
{
    std::vector<std::string> madeFor;
    auto maker = [&](const char* text) {
        return [&madeFor, text] {
            madeFor.emplace_back(text);
            return std::string(text);
        };
    };
    XDisplay* first = OpenTestDisplay();
    ASSERT_NE(first, nullptr);
    const int screen = DefaultScreen(first);
    const char* list = DisplayRecord::Of(first)->WglExtensions(screen, maker("first"));
    EXPECT_STREQ(list, "first");
    EXPECT_EQ(DisplayRecord::Of(first)->WglExtensions(screen, maker("again")), list) << "the same text, kept";
    XCloseDisplay(first);

    // The Display Xlib frees is usually the next one's: the address then names a new display.
    XDisplay* second = OpenTestDisplay();
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(DisplayRecord::Of(second)->WglExtensions(screen, maker("second")), "second")
        << (second == first ? "at the same address" : "at another address");
    XCloseDisplay(second);
    EXPECT_EQ(madeFor, (std::vector<std::string>{"first", "second"}));
}

// What GLX offers is the display's extension string, matched by whole names; the swap-control
// kind follows from it. Asked once: the same capabilities answer every time.
TEST_F(DisplayRecords, WhatGlxOffersIsTheExtensionStringMatchedByWholeNames)
{
    const int screen = DefaultScreen(display);
    const std::string asked = glXQueryExtensionsString(display, screen);
    ASSERT_FALSE(asked.empty());
    const std::shared_ptr<DisplayRecord> record = DisplayRecord::Of(display);
    const ScreenCapabilities& capabilities = record->Screen(screen);
    EXPECT_EQ(capabilities.glxExtensions, asked);
    EXPECT_EQ(&record->Screen(screen), &capabilities) << "asked once";

    std::istringstream names(asked);
    for (std::string name; names >> name;) {
        EXPECT_TRUE(GlxOffers(display, screen, name.c_str())) << name;
        EXPECT_FALSE(GlxOffers(display, screen, (name + "_more").c_str())) << name << "_more";
        EXPECT_FALSE(GlxOffers(display, screen, name.substr(0, name.size() - 1).c_str()))
            << "part of " << name;
    }
    EXPECT_FALSE(GlxOffers(display, screen, ""));
    EXPECT_FALSE(GlxOffers(nullptr, screen, "GLX_ARB_multisample"));

    // Mesa ends its string with a space; other servers end it with the last name, which counts
    // as much as any other. Whole names only, wherever they stand.
    const struct {
        const char* list;
        const char* name;
        bool listed;
    } lists[] = {
        {"GLX_ARB_multisample GLX_EXT_swap_control", "GLX_EXT_swap_control", true},
        {"GLX_ARB_multisample GLX_EXT_swap_control", "GLX_ARB_multisample", true},
        {"GLX_EXT_swap_control", "GLX_EXT_swap_control", true},
        {"GLX_ARB_multisample GLX_EXT_swap_control_tear", "GLX_EXT_swap_control", false},
        {"GLX_ARB_multisample GLX_EXT_swap_control_tear GLX_EXT_swap_control", "GLX_EXT_swap_control", true},
        {"GLX_ARB_multisample GLX_MESA_swap_control", "GLX_EXT_swap_control", false},
        {"GLX_ARB_multisample XGLX_EXT_swap_control", "GLX_EXT_swap_control", false},
        {"", "GLX_EXT_swap_control", false},
    };
    for (const auto& each : lists) {
        EXPECT_EQ(ListsName(each.list, each.name), each.listed) << each.name << " in '" << each.list << "'";
    }

    const SwapControl expected = ListsName(asked.c_str(), "GLX_EXT_swap_control") ? SwapControl::Ext
                                 : ListsName(asked.c_str(), "GLX_MESA_swap_control")
                                     ? SwapControl::Mesa
                                     : SwapControl::NotOffered;
    EXPECT_EQ(SwapControlOf(display, screen), expected);
    EXPECT_EQ(SwapControlOf(nullptr, screen), SwapControl::NotOffered);
}

// Threads that ask for the same display's table at once get one table, made once.
TEST_F(DisplayRecords, ATableAskedByManyThreadsAtOnceIsMadeOnce)
{
    XDisplay* opened = OpenTestDisplay();
    ASSERT_NE(opened, nullptr);
    const int screen = DefaultScreen(opened);
    std::vector<std::future<std::vector<PixelFormatOffer>>> askers;
    for (int i = 0; i < 4; ++i) {
        askers.push_back(
            std::async(std::launch::async, [&] { return XConnection::PixelFormatsOf(opened, screen); }));
    }
    std::vector<std::vector<PixelFormatOffer>> tables;
    for (auto& asker : askers) {
        tables.push_back(asker.get());
    }
    ASSERT_FALSE(tables[0].empty());
    for (const auto& table : tables) {
        ASSERT_EQ(table.size(), tables[0].size());
        EXPECT_EQ(table.front().config, tables[0].front().config);
        EXPECT_EQ(table.back().config, tables[0].back().config);
    }
    XCloseDisplay(opened);
}

} // namespace
