// Whatever escapes the program's run is shown in the application's standard exception box, and the
// program still ends with 0: the class library's exceptions with their message, standard ones with
// their what(), anything else as "Unknown exception". Before its main form, the run gives the
// application the desktop's names for the program.
#include "app/ProgramRun.h"
#include "platform/winapi/TestSeam.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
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

// Icon themes found only under the given folders while it lasts. A theme's icon is looked up when
// it is drawn, so the folders stay until the test has read it.
class IconThemesIn {
public:
    explicit IconThemesIn(const QStringList& folders) : kept(QIcon::themeSearchPaths())
    {
        QIcon::setThemeSearchPaths(folders);
    }
    ~IconThemesIn() { QIcon::setThemeSearchPaths(kept); }

private:
    QStringList kept;
};

// The program's run up to its main form, whose constructor throws.
void RunUpToTheMainForm()
{
    test_seam::TakeMessageBoxes();
    throwFromConstructor = [] { throw std::runtime_error("no form"); };
    ThrowingForm* form = nullptr;
    EXPECT_EQ(RunProgram(form), 0);
    test_seam::TakeMessageBoxes();
}

// How many pixels of the picture the window icon shows at the picture's size differ from it (the
// colours of translucent pixels may round a level off through a pixmap).
int PixelsOff(const QIcon& icon, const QImage& expected)
{
    const QImage shown = icon.pixmap(expected.size(), 1.0).toImage();
    if (shown.size() != expected.size()) {
        return expected.width() * expected.height();
    }
    int off = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QColor a = shown.pixelColor(x, y), b = expected.pixelColor(x, y);
            off += std::abs(a.alpha() - b.alpha()) > 2 ||
                   (b.alpha() > 0 && std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                               std::abs(a.blue() - b.blue())}) > 2);
        }
    }
    return off;
}

std::vector<int> Widths(const QIcon& icon)
{
    std::vector<int> widths;
    for (const QSize size : icon.availableSizes()) {
        widths.push_back(size.width());
    }
    std::sort(widths.begin(), widths.end());
    return widths;
}

// The menu entry's name, which the toolkit also makes the windows' class; where no icon theme has
// the program's icon, the icon built in at every size it carries.
TEST(ProgramRunIdentity, NamesTheMenuEntryAndGivesTheWindowsTheIconBuiltIn)
{
    QTemporaryDir empty;
    const IconThemesIn themes({empty.path()});
    RunUpToTheMainForm();

    EXPECT_EQ(QGuiApplication::desktopFileName(), "io.github.bateau_a_voile.BateauAVoile");
    EXPECT_EQ(QCoreApplication::applicationName(), "io.github.bateau_a_voile.BateauAVoile");
    const QIcon icon = QGuiApplication::windowIcon();
    ASSERT_EQ(ProgramIconFiles.size(), 7u);
    for (const std::string_view file : ProgramIconFiles) {
        QImage expected;
        ASSERT_TRUE(expected.loadFromData(reinterpret_cast<const uchar*>(file.data()),
                                          static_cast<int>(file.size())));
        EXPECT_EQ(PixelsOff(icon, expected), 0) << expected.width() << " x " << expected.height();
    }
    EXPECT_EQ(Widths(icon), (std::vector<int>{16, 24, 32, 48, 64, 128, 256}));
}

// The menu entry the run names is the one the program installs, and it names the class the windows
// get and the same icon, so that a dock matches the running window with it.
TEST(ProgramRunIdentity, TheNamedMenuEntryNamesTheWindowsClassAndTheIcon)
{
    RunUpToTheMainForm();
    const QString name = QGuiApplication::desktopFileName();
    QFile entry(QStringLiteral(BATEAU_SOURCE_DIR "/packaging/") + name + ".desktop");
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly | QIODevice::Text)) << entry.fileName().toStdString();
    const QStringList lines = QString::fromUtf8(entry.readAll()).split('\n');
    EXPECT_TRUE(lines.contains("StartupWMClass=" + QCoreApplication::applicationName()));
    EXPECT_TRUE(lines.contains("Icon=" + name));
}

// Where an icon theme has a picture of the menu entry's name (an installed program's own, or the
// user's theme's), the windows show the theme's: here one 48 × 48 picture, inverted so that it
// tells from the one built in.
TEST(ProgramRunIdentity, GivesTheWindowsTheIconThemesPictureWhereOneHasIt)
{
    QTemporaryDir themes;
    const QDir hicolor(themes.path() + "/hicolor");
    ASSERT_TRUE(hicolor.mkpath("48x48/apps"));
    QFile index(hicolor.filePath("index.theme"));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps\n\n[48x48/apps]\nSize=48\nType=Fixed\n");
    index.close();
    QImage theirs;
    for (const std::string_view file : ProgramIconFiles) {
        QImage picture;
        picture.loadFromData(reinterpret_cast<const uchar*>(file.data()), static_cast<int>(file.size()));
        if (picture.width() == 48) {
            theirs = picture.convertToFormat(QImage::Format_ARGB32);
        }
    }
    ASSERT_FALSE(theirs.isNull());
    theirs.invertPixels(QImage::InvertRgb);
    ASSERT_TRUE(theirs.save(hicolor.filePath("48x48/apps/io.github.bateau_a_voile.BateauAVoile.png")));

    const IconThemesIn only({themes.path()});
    RunUpToTheMainForm();

    const QIcon icon = QGuiApplication::windowIcon();
    EXPECT_EQ(Widths(icon), std::vector<int>{48});
    EXPECT_EQ(PixelsOff(icon, theirs), 0);
}

} // namespace
