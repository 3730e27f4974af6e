// A control with ParentFont takes its parent's font on each path that can bring it one: being
// placed in the parent, the parent's font changing (down through a panel to its controls), and
// ParentFont set again after a font of its own. Taking it keeps ParentFont; the widget shows it.
#include "platform/vcl/Vcl.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A form holding a panel that holds a button and a label; the form's font is the one they follow.
struct FontFamily {
    TForm form{nullptr};
    TPanel* panel = new TPanel(&form);
    TButton* button = new TButton(&form);
    TLabel* label = new TLabel(&form);

    void SetFormFont(const char* name, int height)
    {
        form.Font()->SetName(name);
        form.Font()->SetHeight(height);
    }
    std::vector<TControl*> Controls() const { return {panel, button, label}; }
    void PlaceAll()
    {
        panel->SetParent(&form);
        button->SetParent(panel);
        label->SetParent(panel);
    }
};

struct FontPath {
    const char* name;
    std::function<void(FontFamily&)> act;
};

void PrintTo(const FontPath& path, std::ostream* out)
{
    *out << path.name;
}

class ParentFontPath : public testing::TestWithParam<FontPath> {};

TEST_P(ParentFontPath, BringsThePanelsControlsTheFormsFont)
{
    FontFamily family;
    GetParam().act(family);
    for (TControl* control : family.Controls()) {
        SCOPED_TRACE(control->ClassName());
        EXPECT_STREQ(control->Font()->Name().c_str(), "Arial");
        EXPECT_EQ(control->Font()->Height(), -20);
        EXPECT_TRUE(control->ParentFont());
        EXPECT_EQ(control->Widget()->font().family(), "Arial");
        EXPECT_EQ(control->Widget()->font().pixelSize(), 20);
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, ParentFontPath,
                         testing::Values(FontPath{"PlacedInTheParent",
                                                  [](FontFamily& f) {
                                                      f.SetFormFont("Arial", -20);
                                                      f.PlaceAll();
                                                  }},
                                         FontPath{"TheFormsFontChanges",
                                                  [](FontFamily& f) {
                                                      f.PlaceAll();
                                                      f.SetFormFont("Arial", -20);
                                                  }},
                                         FontPath{"ParentFontSetAgain",
                                                  [](FontFamily& f) {
                                                      f.PlaceAll();
                                                      for (TControl* c : f.Controls()) {
                                                          c->Font()->SetName("Courier New");
                                                      }
                                                      f.SetFormFont("Arial", -20);
                                                      for (TControl* c : f.Controls()) {
                                                          c->SetParentFont(true);
                                                      }
                                                  }}),
                         [](const testing::TestParamInfo<FontPath>& info) {
                             return std::string(info.param.name);
                         });

// A font set on the control itself ends ParentFont: the parent's later fonts pass it by, and the
// controls it holds follow it instead.
TEST(ParentFont, AFontOfItsOwnIsKeptAndHandedOn)
{
    FontFamily family;
    family.PlaceAll();
    family.panel->Font()->SetName("Courier New");
    family.SetFormFont("Arial", -20);
    EXPECT_FALSE(family.panel->ParentFont());
    EXPECT_STREQ(family.panel->Font()->Name().c_str(), "Courier New");
    EXPECT_STREQ(family.button->Font()->Name().c_str(), "Courier New");
    EXPECT_STREQ(family.label->Font()->Name().c_str(), "Courier New");
    EXPECT_TRUE(family.label->ParentFont());
}

} // namespace
