/*
 * Checks two panel queries. Extension lookup must match whole names from the current context's
 * GL_EXTENSIONS list and must fail while no context is current. The display depth must report the
 * screen's bits per pixel and accept only that same value when set.
 */
#include "PanelFixture.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

namespace {

TEST_F(PanelTest, ExtensionsMatchOnlyByTheirWholeName)
{
    EventLog log;
    TOpenGLPanel* panel = AddPanel(log);
    ShowForm();
    EXPECT_FALSE(panel->QueryOpenGLExtention("GL_ARB_multitexture")) << "no context is current";

    panel->MakeOpenGLPanelCurrent();
    std::istringstream names(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)));
    std::vector<std::string> all{std::istream_iterator<std::string>(names), {}};
    ASSERT_GE(all.size(), 2u);
    const std::string first = all.front(), last = all.back();
    std::string lower = last;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    const auto known = [&](const std::string& n) {
        return std::find(all.begin(), all.end(), n) != all.end();
    };
    // This name is one character short of a real one, so it is expected to match only if the
    // driver's list happens to hold it too.
    const std::string prefix = last.substr(0, last.size() - 1);

    struct Case {
        std::string name;
        bool expected;
    };
    // Cases whose answer depends on the driver's list take it from known() rather than a fixed
    // value. Two real names joined by a space must still fail, so a lookup that only searches the
    // raw string for a substring would not pass.
    const std::vector<Case> cases = {
        {first, true},
        {last, true},
        {prefix, known(prefix)},
        {last + "X", known(last + "X")},
        {"GL_ARB", false},
        {lower, known(lower)},
        {"", false},
        {first + " " + all[1], false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(panel->QueryOpenGLExtention(c.name.c_str()), c.expected) << "'" << c.name << "'";
    }
    // These checks prove the lower-case case really tested case sensitivity: the folded name
    // differs from the real one and is absent from the list.
    EXPECT_NE(lower, last);
    EXPECT_FALSE(known(lower));
    panel->MakeOpenGLPanelNotCurrent();
}

TEST_F(PanelTest, TheDisplayDepthIsTheScreensAndOnlyItCanBeSet)
{
    TOpenGLPanel* panel = new TOpenGLPanel(form);
    // 32 bits per pixel on the usual depth-24 screen, 16 on the depth-16 one of its second run.
    const char* depth = std::getenv("SCREEN_DEPTH");
    const int bpp = panel->GetDisplayBPP();
    // SCREEN_DEPTH=16 expects 16; any other value, or none at all, expects 32.
    EXPECT_EQ(bpp, depth != nullptr && std::string(depth) == "16" ? 16 : 32);
    EXPECT_TRUE(panel->SetDisplayBPP(bpp));
    // Every depth other than the current one must be refused, including 0 and -1, and the depth
    // read afterwards must be unchanged.
    for (int other : {1, 4, 8, 15, 16, 24, 32, 0, -1}) {
        if (other != bpp) {
            EXPECT_FALSE(panel->SetDisplayBPP(other)) << other;
        }
    }
    EXPECT_EQ(panel->GetDisplayBPP(), bpp);
    EXPECT_TRUE(Boxes().empty());
}

} // namespace
