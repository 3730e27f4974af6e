#include "PanelFixture.h"
#include "platform/winapi/HandleRegistry.h"

#include <QGuiApplication>
#include <gmock/gmock.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// A colour whose three channels differ from each other, none of them full or empty, so that a
// channel read from another's place, or shifted a bit too far, shows at 32, 24 and 16 bits.
struct Colour {
    float red, green, blue;
    std::vector<int> Bytes() const
    {
        return {static_cast<int>(std::lround(red * 255)), static_cast<int>(std::lround(green * 255)),
                static_cast<int>(std::lround(blue * 255))};
    }
};
constexpr Colour kBackground{0.15f, 0.45f, 0.85f}, kQuarter{0.85f, 0.25f, 0.55f}, kTopRow{0.95f, 0.7f, 0.35f};

// What ImageMagick makes of a file: its size and its pixels as RGB bytes, top row first.
struct ReadBack {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
    std::vector<int> At(int x, int y) const
    {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

std::string Run(const std::string& command)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return out;
    }
    char buffer[65536];
    std::size_t n = 0;
    while ((n = fread(buffer, 1, sizeof(buffer), pipe)) > 0) {
        out.append(buffer, n);
    }
    pclose(pipe);
    return out;
}

ReadBack ReadWithImageMagick(const std::string& path)
{
    ReadBack image;
    std::istringstream(Run("identify -format '%w %h' '" + path + "' 2>/dev/null")) >> image.width >>
        image.height;
    const std::string raw = Run("convert-im6.q16 '" + path + "' -depth 8 rgb:- 2>/dev/null");
    image.rgb.assign(raw.begin(), raw.end());
    return image;
}

// The file's own header: bits per pixel and compression.
std::pair<int, int> DepthAndCompression(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> header(54);
    in.read(reinterpret_cast<char*>(header.data()), 54);
    return {header[28] | header[29] << 8, header[30] | header[31] << 8};
}

class SnapshotTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        dir = fs::temp_directory_path() / ("panel-snapshot-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override
    {
        fs::remove_all(dir);
        PanelTest::TearDown();
    }
    // Blue-ish, with a pink quarter at the bottom left (OpenGL's origin) and a sand-coloured pixel
    // row at the top.
    TOpenGLPanel* AddQuarteredPanel(EventLog& log)
    {
        TOpenGLPanel* panel = AddPanel(log);
        log.onPaint = [panel] {
            const int w = panel->Width(), h = panel->Height();
            const auto clear = [](const Colour& c) {
                glClearColor(c.red, c.green, c.blue, 1);
                glClear(GL_COLOR_BUFFER_BIT);
            };
            glDisable(GL_SCISSOR_TEST);
            clear(kBackground);
            glEnable(GL_SCISSOR_TEST);
            glScissor(0, 0, w / 2, h / 2);
            clear(kQuarter);
            glScissor(0, h - 1, w, 1);
            clear(kTopRow);
            glDisable(GL_SCISSOR_TEST);
        };
        return panel;
    }
    fs::path dir;
};

const std::vector<int> kBlackPixel = {0, 0, 0};

// Whether a pixel read back shows the colour: each channel within what 5 or 6 bits keep of it.
testing::AssertionResult Shows(const std::vector<int>& pixel, const Colour& colour)
{
    const std::vector<int> expected = colour.Bytes();
    for (std::size_t i = 0; i < 3; ++i) {
        if (pixel.size() != 3 || std::abs(pixel[i] - expected[i]) > 6) {
            testing::AssertionResult failure = testing::AssertionFailure() << "pixel";
            for (int channel : pixel) {
                failure << " " << channel;
            }
            return failure << " instead of " << expected[0] << " " << expected[1] << " " << expected[2];
        }
    }
    return testing::AssertionSuccess();
}

TEST_F(SnapshotTest, TheSavedFileHoldsWhatThePanelShowsAtTheScreensDepth)
{
    EventLog log;
    TOpenGLPanel* panel = AddQuarteredPanel(log);
    panel->SetBounds(0, 0, 163, 121); // odd sizes: rows padded in the file
    ShowForm();
    const std::string path = (dir / "view.bmp").string();
    const int paintsBefore = log.Count("paint");
    panel->SaveOpenGLPanelToFile(path.c_str());
    EXPECT_EQ(log.Count("paint"), paintsBefore + 1) << "the snapshot repaints first";
    EXPECT_EQ(wglGetCurrentContext(), nullptr);

    const int bpp = panel->GetDisplayBPP();
    EXPECT_EQ(DepthAndCompression(path), (std::pair<int, int>{bpp, bpp == 16 ? BI_BITFIELDS : BI_RGB}));
    const ReadBack image = ReadWithImageMagick(path);
    ASSERT_EQ(image.width, 163);
    ASSERT_EQ(image.height, 121);
    ASSERT_EQ(image.rgb.size(), 163u * 121u * 3u);
    EXPECT_TRUE(Shows(image.At(0, 120), kQuarter));
    EXPECT_TRUE(Shows(image.At(80, 61), kQuarter));
    EXPECT_TRUE(Shows(image.At(82, 120), kBackground));
    EXPECT_TRUE(Shows(image.At(0, 0), kTopRow));
    EXPECT_TRUE(Shows(image.At(162, 0), kTopRow));
    EXPECT_TRUE(Shows(image.At(162, 1), kBackground));
    EXPECT_TRUE(Shows(image.At(10, 59), kBackground));

    // The panel's canvas reads the same pixels from its window, red in the colour's low byte.
    const auto channels = [](TColor colour) {
        return std::vector<int>{static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                                static_cast<int>((colour >> 16) & 0xFF)};
    };
    TCanvas* canvas = panel->Canvas();
    EXPECT_TRUE(Shows(channels(canvas->Pixels(0, 120)), kQuarter));
    EXPECT_TRUE(Shows(channels(canvas->Pixels(82, 120)), kBackground));
    EXPECT_TRUE(Shows(channels(canvas->Pixels(162, 0)), kTopRow));
}

TEST_F(SnapshotTest, APanelPastTheScreensEdgeIsSavedWithBlackWhereTheScreenEnds)
{
    if (OnWayland()) {
        GTEST_SKIP() << "a Wayland client neither places its windows nor knows where they are";
    }
    EventLog log;
    TOpenGLPanel* panel = AddQuarteredPanel(log);
    HDC screen = GetDC(nullptr);
    const int screenWidth = GetDeviceCaps(screen, HORZRES);
    ReleaseDC(nullptr, screen);
    form->SetBounds(screenWidth - 100, 0, 320, 240);
    ShowForm();
    const int onScreen = screenWidth - panel->Widget()->mapToGlobal(QPoint(0, 0)).x();
    ASSERT_GT(onScreen, 0);
    ASSERT_LT(onScreen, panel->Width());

    const std::string path = (dir / "edge.bmp").string();
    ASSERT_NO_THROW(panel->SaveOpenGLPanelToFile(path.c_str()));
    const ReadBack image = ReadWithImageMagick(path);
    ASSERT_EQ(image.width, 160);
    EXPECT_TRUE(Shows(image.At(0, 119), kQuarter));
    EXPECT_TRUE(Shows(image.At(onScreen - 1, 10), kBackground));
    EXPECT_EQ(image.At(onScreen, 10), kBlackPixel);
    EXPECT_EQ(image.At(159, 119), kBlackPixel);
}

TEST_F(SnapshotTest, SavingIntoAMissingFolderRaisesTheFileCreationErrorAndThePanelDrawsOn)
{
    EventLog log;
    TOpenGLPanel* panel = AddQuarteredPanel(log);
    ShowForm();
    const std::string path = (dir / "missing" / "view.bmp").string();
    EXPECT_THROW(panel->SaveOpenGLPanelToFile(path.c_str()), EFCreateError);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    panel->Repaint();
    EXPECT_TRUE(Shows(WindowPixel(*panel, 10, 110), kQuarter));
    EXPECT_TRUE(Boxes().empty());
}

// A panel whose native window could not be attached has no DC for its canvas: saving and printing
// raise the class library's error before anything is written or printed, and no DC is left behind
// (asking the screen for one each time leaked one per snapshot).
TEST_F(SnapshotTest, APanelWithoutAWindowRaisesAndLeavesNoDeviceContext)
{
    test_seam::FailCall("AttachNativeWindow", ERROR_INVALID_WINDOW_HANDLE);
    EventLog log;
    TOpenGLPanel* panel = AddQuarteredPanel(log);
    ShowForm();
    ASSERT_EQ(panel->Handle(), nullptr);
    EXPECT_THAT(Boxes(), testing::Contains("Open GL Context Create Failed")) << "the panel says so when made";
    const std::size_t before = HandleRegistry::Instance().deviceContexts.All().size();
    const std::string path = (dir / "view.bmp").string();
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_THROW(panel->SaveOpenGLPanelToFile(path.c_str()), EOutOfResources);
        EXPECT_THROW(panel->PrintOpenGLPanel(), EOutOfResources);
    }
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(HandleRegistry::Instance().deviceContexts.All().size(), before);
    EXPECT_TRUE(Boxes().empty()) << "the snapshots report through their exception only";
}

} // namespace
