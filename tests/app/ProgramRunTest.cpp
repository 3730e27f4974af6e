// Whatever escapes the program's run is shown in the application's standard exception box, and the
// program still ends with 0: the class library's exceptions with their message, standard ones with
// their what(), anything else as "Unknown exception". Before its main form, the run gives the
// application the desktop's names for the program.
#include "app/ProgramRun.h"
#include "platform/winapi/TestSeam.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>

using namespace openglpanel::winapi;

namespace {

// A main form whose constructor throws what the test asks for.
std::function<void()> throwFromConstructor;

class ThrowingForm : public TForm {
public:
    explicit ThrowingForm(TComponent* Owner) : TForm(Owner) { throwFromConstructor(); }
};

struct EscapedCase {
    const char* kind;
    std::function<void()> thrower;
    const char* shownText;
};

class ProgramRun : public testing::TestWithParam<EscapedCase> {};

TEST_P(ProgramRun, ShowsWhatEscapesTheFormsConstructorAndEndsWithZero)
{
    test_seam::TakeMessageBoxes();
    throwFromConstructor = GetParam().thrower;
    ThrowingForm* form = nullptr;

    EXPECT_EQ(RunProgram(form), 0);

    EXPECT_EQ(form, nullptr) << "the reference is cleared when the constructor throws";
    const auto boxes = test_seam::TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, GetParam().shownText);
    EXPECT_EQ(boxes[0].caption, "Bateau \xE0 voile");
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONERROR));
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, ProgramRun,
    testing::Values(EscapedCase{"ClassLibrary", [] { throw EReadError("Error reading form"); },
                                "Error reading form"},
                    EscapedCase{"BadAlloc", [] { throw std::bad_alloc(); }, "std::bad_alloc"},
                    EscapedCase{"Standard", [] { throw std::runtime_error("no more sea"); }, "no more sea"},
                    EscapedCase{"Unknown", [] { throw 42; }, "Unknown exception"}),
    [](const testing::TestParamInfo<EscapedCase>& info) { return std::string(info.param.kind); });

// The menu entry's name, which the toolkit also makes the windows' class, and the icon at every size
// the program carries, each picture the PNG built in of that size (no icon theme the test sees has
// the program's icon, unless it is installed, with the same pictures).
TEST(ProgramRunIdentity, NamesTheMenuEntryAndGivesTheWindowsTheProgramsIcon)
{
    test_seam::TakeMessageBoxes();
    throwFromConstructor = [] { throw std::runtime_error("no form"); };
    ThrowingForm* form = nullptr;
    ASSERT_EQ(RunProgram(form), 0);
    test_seam::TakeMessageBoxes();

    EXPECT_EQ(QGuiApplication::desktopFileName(), "io.github.bateau_a_voile.BateauAVoile");
    EXPECT_EQ(QCoreApplication::applicationName(), "io.github.bateau_a_voile.BateauAVoile");
    const QIcon icon = QGuiApplication::windowIcon();
    ASSERT_EQ(ProgramIconFiles.size(), 7u);
    for (const std::string_view file : ProgramIconFiles) {
        QImage expected;
        ASSERT_TRUE(expected.loadFromData(reinterpret_cast<const uchar*>(file.data()),
                                          static_cast<int>(file.size())));
        SCOPED_TRACE(testing::Message() << expected.width() << " x " << expected.height());
        EXPECT_TRUE(icon.availableSizes().contains(expected.size()));
        // Through a pixmap the colours of translucent pixels may round a level off.
        const QImage shown = icon.pixmap(expected.size(), 1.0).toImage();
        ASSERT_EQ(shown.size(), expected.size());
        int off = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QColor a = shown.pixelColor(x, y), b = expected.pixelColor(x, y);
                off +=
                    std::abs(a.alpha() - b.alpha()) > 2 ||
                    (b.alpha() > 0 && std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                                std::abs(a.blue() - b.blue())}) > 2);
            }
        }
        EXPECT_EQ(off, 0) << "pixels off the built-in picture";
    }
    std::vector<int> widths;
    for (const QSize size : icon.availableSizes()) {
        widths.push_back(size.width());
    }
    std::sort(widths.begin(), widths.end());
    EXPECT_EQ(widths, (std::vector<int>{16, 24, 32, 48, 64, 128, 256}));
}

} // namespace
