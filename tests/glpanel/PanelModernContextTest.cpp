// The panel's properties for today's OpenGL, on the real X server and Mesa: multisampled and
// sRGB-capable formats, chosen versions and profiles, debug contexts, the failures it reports,
// and a form file holding them.
#include "PanelFixture.h"

#include <GL/glext.h>

#include <cstdlib>
#include <string>

namespace {

using P = TOpenGLPanelProbe;

// What the panel's context is, read in OnInit.
struct ContextFacts {
    GLint major = 0, minor = 0, profile = 0, flags = 0, samples = -1, srgbCapable = -1;
};

ContextFacts ReadContextFacts()
{
    ContextFacts facts;
    glGetIntegerv(GL_MAJOR_VERSION, &facts.major);
    glGetIntegerv(GL_MINOR_VERSION, &facts.minor);
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &facts.profile);
    glGetIntegerv(GL_CONTEXT_FLAGS, &facts.flags);
    glGetIntegerv(GL_SAMPLES, &facts.samples);
    return facts;
}

// A white triangle below the diagonal from the bottom-left corner to the top-right one, on black.
void DrawDiagonalEdge()
{
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3f(1, 1, 1);
    glBegin(GL_TRIANGLES);
    glVertex2f(-1, -1);
    glVertex2f(1, -1);
    glVertex2f(1, 1);
    glEnd();
}

// Pixels of three rows across the edge that are neither black nor white.
int IntermediatePixelsAcrossTheEdge(TOpenGLPanel& panel)
{
    int intermediate = 0;
    for (int y : {30, 60, 90}) {
        for (int x = 0; x < panel.Width(); ++x) {
            const std::vector<int> rgb = WindowPixel(panel, x, y);
            EXPECT_EQ(rgb.size(), 3u);
            if (!rgb.empty() && rgb[0] != 0 && rgb[0] != 255) {
                ++intermediate;
            }
        }
    }
    return intermediate;
}

TEST_F(PanelTest, FourSamplesSmoothADiagonalEdgeAndNoneLeaveItHard)
{
    for (int samples : {4, 0}) {
        SCOPED_TRACE(samples);
        delete form;
        form = new HostForm();
        EventLog log;
        TOpenGLPanel* panel = AddPanel(log);
        panel->SetSamples(samples);
        ContextFacts facts;
        log.onInit = [&] { facts = ReadContextFacts(); };
        log.onPaint = [] { DrawDiagonalEdge(); };
        ShowForm();
        panel->Repaint();
        ASSERT_TRUE(Boxes().empty());
        EXPECT_EQ(facts.samples, samples);
        const int intermediate = IntermediatePixelsAcrossTheEdge(*panel);
        if (samples == 0) {
            EXPECT_EQ(intermediate, 0);
        } else if (OnWayland()) {
            // Mesa's software rasteriser draws its Wayland windows with one sample, whatever the
            // configuration says; the format and the context above are still checked.
            std::fprintf(stderr, "on Wayland, %d pixels across the edge are smoothed\n", intermediate);
        } else {
            EXPECT_GE(intermediate, 3) << "one or more on each row the edge crosses";
        }
    }
}

// The defaults choose exactly what ChoosePixelFormat chooses for the descriptor, and a legacy
// context, as before these properties existed.
TEST_F(PanelTest, TheDefaultsKeepTheDescriptorsFormatAndALegacyContext)
{
    EventLog log;
    TOpenGLPanel* panel = AddPanel(log);
    ContextFacts facts;
    log.onInit = [&] { facts = ReadContextFacts(); };
    ShowForm();
    const PIXELFORMATDESCRIPTOR request = P::Request(*panel);
    EXPECT_EQ(GetPixelFormat(P::PanelDC(*panel)), ChoosePixelFormat(P::PanelDC(*panel), &request));
    EXPECT_EQ(facts.samples, 0);
    EXPECT_EQ(facts.profile, GL_CONTEXT_COMPATIBILITY_PROFILE_BIT);
    EXPECT_EQ(facts.flags & GL_CONTEXT_FLAG_DEBUG_BIT, 0);
    EXPECT_TRUE(Boxes().empty());
}

struct ContextCase {
    const char* name;
    int major, minor;
    TGLProfile profile;
    bool debug;
    GLint profileMask; // expected
};

class PanelContextVersion : public PanelTest, public testing::WithParamInterface<ContextCase> {};

// The version, profile and debug flag asked for are what OnInit finds current; a core context
// refuses glBegin.
TEST_P(PanelContextVersion, OnInitFindsTheContextAskedFor)
{
    const ContextCase& c = GetParam();
    EventLog log;
    TOpenGLPanel* panel = AddPanel(log);
    panel->SetGLMajorVersion(c.major);
    panel->SetGLMinorVersion(c.minor);
    panel->SetGLProfile(c.profile);
    panel->SetGLDebug(c.debug);
    ContextFacts facts;
    GLenum beginError = GL_NO_ERROR;
    log.onInit = [&] {
        facts = ReadContextFacts();
        glBegin(GL_POINTS);
        glEnd();
        beginError = glGetError();
    };
    ShowForm();
    ASSERT_TRUE(Boxes().empty());
    EXPECT_GE(facts.major * 10 + facts.minor, c.major * 10 + c.minor);
    EXPECT_EQ(facts.profile, c.profileMask);
    EXPECT_EQ((facts.flags & GL_CONTEXT_FLAG_DEBUG_BIT) != 0, c.debug);
    EXPECT_EQ(beginError, c.profileMask == GL_CONTEXT_CORE_PROFILE_BIT ? GL_INVALID_OPERATION : GL_NO_ERROR);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, PanelContextVersion,
    testing::Values(
        ContextCase{"Core33Debug", 3, 3, glpCore, true, GL_CONTEXT_CORE_PROFILE_BIT},
        ContextCase{"CoreAlone", 0, 0, glpCore, false, GL_CONTEXT_CORE_PROFILE_BIT},
        ContextCase{"Compatibility45", 4, 5, glpCompatibility, false, GL_CONTEXT_COMPATIBILITY_PROFILE_BIT},
        ContextCase{"LegacyDebug", 0, 0, glpCompatibility, true, GL_CONTEXT_COMPATIBILITY_PROFILE_BIT}),
    [](const testing::TestParamInfo<ContextCase>& info) { return std::string(info.param.name); });

// A core context has no extension string: the query asks name by name, whole names only, and
// leaves no OpenGL error behind (a debug context would report one). Mesa gives its newest version
// for any version asked; run again with the driver held to 3.3 (Panel.ExtensionsInACore33Context),
// the context is a 3.x one, as many drivers give for 3.3.
TEST_F(PanelTest, ExtensionsAreFoundInACoreContextWithoutAnError)
{
    EventLog log;
    TOpenGLPanel* panel = AddPanel(log);
    panel->SetGLMajorVersion(3);
    panel->SetGLMinorVersion(3);
    panel->SetGLProfile(glpCore);
    std::string version;
    std::string first;
    std::vector<bool> found;
    GLenum error = GL_NO_ERROR;
    log.onInit = [&] {
        version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        const auto getStringi = reinterpret_cast<PFNGLGETSTRINGIPROC>(wglGetProcAddress("glGetStringi"));
        ASSERT_NE(getStringi, nullptr);
        GLint count = 0;
        glGetIntegerv(GL_NUM_EXTENSIONS, &count);
        ASSERT_GT(count, 1);
        first = reinterpret_cast<const char*>(getStringi(GL_EXTENSIONS, 0));
        const std::string last = reinterpret_cast<const char*>(getStringi(GL_EXTENSIONS, count - 1));
        for (const std::string& name :
             {first, last, first.substr(0, first.size() - 1), std::string("GL_NO_such")}) {
            found.push_back(panel->QueryOpenGLExtention(name.c_str()));
        }
        error = glGetError();
    };
    ShowForm();
    ASSERT_TRUE(Boxes().empty());
    EXPECT_EQ(found, (std::vector<bool>{true, true, false, false})) << first << " in OpenGL " << version;
    EXPECT_EQ(error, static_cast<GLenum>(GL_NO_ERROR));
    if (const char* heldTo = std::getenv("MESA_GL_VERSION_OVERRIDE")) {
        EXPECT_EQ(version.rfind(heldTo, 0), 0u) << version;
    }
}

// What the driver cannot give fails the context on the panel's usual path: the call and its code,
// then the panel's own message; no OnInit, no context.
TEST_F(PanelTest, ARequestTheDriverCannotMeetIsReportedAndGivesNoContext)
{
    const struct {
        const char* name;
        int samples;
        int major, minor;
        const char* report;
    } rows[] = {
        {"a version beyond the driver", 0, 9, 0, "wglCreateContextAttribsARB:8341"},
        {"a version OpenGL never had", 0, 3, 7, "wglCreateContextAttribsARB:8341"},
        {"more samples than offered", 64, 0, 0, "wglChoosePixelFormatARB:2000"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        delete form;
        form = new HostForm();
        EventLog log;
        TOpenGLPanel* panel = AddPanel(log);
        panel->SetSamples(row.samples);
        panel->SetGLMajorVersion(row.major);
        panel->SetGLMinorVersion(row.minor);
        ShowForm();
        EXPECT_EQ(Boxes(), (std::vector<std::string>{row.report, "Open GL Context Create Failed"}));
        EXPECT_EQ(log.Count("init"), 0);
        EXPECT_EQ(P::PanelRC(*panel), nullptr);
    }
}

TEST_F(PanelTest, AnSrgbFormatIsCapableAndSwapIntervalIsOnlyAHint)
{
    EventLog log;
    TOpenGLPanel* panel = AddPanel(log);
    panel->SetFramebufferSRGB(true);
    panel->SetSwapInterval(0); // Xvfb offers no swap control: left as the server has it
    GLboolean capable = GL_FALSE;
    std::vector<GLubyte> written(4);
    log.onInit = [&] {
        glGetBooleanv(GL_FRAMEBUFFER_SRGB_CAPABLE_EXT, &capable);
        // Linear 0.2, 0.5 and 0.8 written through the sRGB encoding read back as about 124, 188
        // and 231, each channel its own.
        glEnable(GL_FRAMEBUFFER_SRGB);
        glClearColor(0.2f, 0.5f, 0.8f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, written.data());
        glDisable(GL_FRAMEBUFFER_SRGB);
    };
    ShowForm();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(capable, GL_TRUE);
    EXPECT_NEAR(written[0], 124, 2);
    EXPECT_NEAR(written[1], 188, 2);
    EXPECT_NEAR(written[2], 231, 2);
    int format = GetPixelFormat(P::PanelDC(*panel));
    const std::vector<int> values = [&] {
        PIXELFORMATDESCRIPTOR pfd{};
        DescribePixelFormat(P::PanelDC(*panel), format, sizeof(pfd), &pfd);
        return std::vector<int>{pfd.cDepthBits, (pfd.dwFlags & PFD_DOUBLEBUFFER) != 0};
    }();
    EXPECT_EQ(values, (std::vector<int>{32, 1})) << "the descriptor's request still decides the rest";
}

// Form files hold the new properties, and write only those that differ from their defaults.
TEST(PanelModernProperties, StreamThroughAFormFileAndKeepTheirDefaults)
{
    TOpenGLPanel fresh(nullptr);
    EXPECT_EQ(fresh.Samples(), 0);
    EXPECT_FALSE(fresh.FramebufferSRGB());
    EXPECT_EQ(fresh.SwapInterval(), -1);
    EXPECT_EQ(fresh.GLMajorVersion(), 0);
    EXPECT_EQ(fresh.GLMinorVersion(), 0);
    EXPECT_EQ(fresh.GLProfile(), glpCompatibility);
    EXPECT_FALSE(fresh.GLDebug());

    class Holder : public TForm {
    public:
        explicit Holder(const char* text) : TForm(nullptr)
        {
            PublishField("GL", GL);
            if (text != nullptr) {
                ReadLayout(text);
            }
        }
        const char* ClassName() const override { return "Holder"; }
        TOpenGLPanel* GL = nullptr;
    };
    Holder form(nullptr);
    auto* panel = new TOpenGLPanel(&form);
    panel->SetName("GL");
    panel->SetParent(&form);
    const std::string defaults = WriteFormText(&form);
    for (const char* name : {"Samples", "FramebufferSRGB", "SwapInterval", "GLMajorVersion", "GLMinorVersion",
                             "GLProfile", "GLDebug"}) {
        EXPECT_EQ(defaults.find(name), std::string::npos) << name << " written at its default:\n" << defaults;
    }

    const std::string text =
        "object F: Holder\n  object GL: TOpenGLPanel\n    Samples = 4\n"
        "    FramebufferSRGB = True\n    SwapInterval = 0\n    GLMajorVersion = 3\n"
        "    GLMinorVersion = 3\n    GLProfile = glpCore\n    GLDebug = True\n  end\nend\n";
    Holder read(text.c_str());
    TOpenGLPanel* readPanel = read.GL;
    ASSERT_NE(readPanel, nullptr);
    EXPECT_EQ(readPanel->Samples(), 4);
    EXPECT_TRUE(readPanel->FramebufferSRGB());
    EXPECT_EQ(readPanel->SwapInterval(), 0);
    EXPECT_EQ(readPanel->GLMajorVersion(), 3);
    EXPECT_EQ(readPanel->GLMinorVersion(), 3);
    EXPECT_EQ(readPanel->GLProfile(), glpCore);
    EXPECT_TRUE(readPanel->GLDebug());
    const std::string written = WriteFormText(&read);
    for (const char* line :
         {"Samples = 4", "FramebufferSRGB = True", "SwapInterval = 0", "GLMajorVersion = 3",
          "GLMinorVersion = 3", "GLProfile = glpCore", "GLDebug = True"}) {
        EXPECT_NE(written.find(line), std::string::npos) << line << " not written back:\n" << written;
    }
}

} // namespace
