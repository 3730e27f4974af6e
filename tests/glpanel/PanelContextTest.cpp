/*
 * Checks the panel's context life cycle on a form: creating the window builds the device and
 * rendering contexts and, with OnInit assigned, the enabled default fonts. OnPreInit is raised
 * before any context exists and OnInit with the context current, and nothing stays current
 * afterwards. Failures are planted with test_seam::FailCall, and each test compares the
 * message-box texts taken through Boxes, in order, along with what the panel does on later
 * repaints and on WM_DESTROY. Messages go straight to the panel through the probe's Send, and the
 * tests read back the TMessage Result. The palette tests build colour ramps from described pixel
 * formats through the probe's ConstructPalette and delete the palette themselves.
 */
#include "PanelFixture.h"

#include "platform/winapi/Palette.h"

#include <cstdlib>
#include <string>

using namespace openglpanel::winapi;

namespace {

using P = TOpenGLPanelProbe;

TEST_F(PanelTest, WindowCreationBuildsTheContextAndRaisesTheEventsInOrder)
{
    EventLog log;
    TOpenGLPanel* panel = AddPanel(log);
    EXPECT_EQ(P::PanelRC(*panel), nullptr) << "no window, no context before the form is shown";
    ShowForm();
    ASSERT_GE(log.events.size(), 2u);
    // events and current are parallel lists: current[i] says whether a context was current when
    // events[i] was recorded.
    EXPECT_EQ(log.events[0], "preinit");
    EXPECT_FALSE(log.current[0]) << "no context exists yet at OnPreInit";
    EXPECT_EQ(log.events[1], "init");
    EXPECT_TRUE(log.current[1]);
    EXPECT_EQ(log.Count("init"), 1);
    EXPECT_NE(P::PanelRC(*panel), nullptr);
    EXPECT_NE(P::PanelDC(*panel), nullptr);
    EXPECT_EQ(P::PanelPalette(*panel), nullptr); // a TrueColor format needs none
    EXPECT_TRUE(P::HasBackBuffer(*panel));
    EXPECT_EQ(wglGetCurrentContext(), nullptr) << "nothing stays current after WM_CREATE";
    // An empty Boxes list means no step of the creation reported a failure.
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(PanelTest, GdiSupportAsksForASingleBuffer)
{
    EventLog log;
    TOpenGLPanel* panel = AddPanel(log);
    panel->SetPFDFlags({f_PFD_DRAW_TO_WINDOW, f_PFD_SUPPORT_OPENGL, f_PFD_SUPPORT_GDI});
    // Request returns the descriptor the panel builds from its flags, and it is read here before
    // any window exists.
    const PIXELFORMATDESCRIPTOR request = P::Request(*panel);
    // Masking both flags and expecting GDI alone shows that the request drops double buffering
    // when GDI support is asked for.
    EXPECT_EQ(request.dwFlags & (PFD_SUPPORT_GDI | PFD_DOUBLEBUFFER), PFD_SUPPORT_GDI);
    ShowForm();
    EXPECT_FALSE(P::HasBackBuffer(*panel)); // from the request, whatever format was chosen
}

TEST_F(PanelTest, WithoutOnInitAPanelGetsAContextButNoDefaultFonts)
{
    EventLog log;
    // withInit false leaves OnInit unassigned, and the test expects both default fonts to be
    // skipped then, though both are enabled.
    TOpenGLPanel* panel = AddPanel(log, /*withInit=*/false);
    panel->SetFont3D_Enabled(true);
    panel->SetFont2D_Enabled(true);
    ShowForm();
    EXPECT_NE(P::PanelRC(*panel), nullptr);
    EXPECT_EQ(P::DefaultFont3D(*panel), nullptr);
    EXPECT_EQ(P::DefaultFont2D(*panel), nullptr);
}

TEST_F(PanelTest, EnabledDefaultFontsAreBuiltBeforeOnInitAndReleasedWithTheWindow)
{
    EventLog log;
    TOpenGLPanel* panel = AddPanel(log);
    panel->SetFont3D_Enabled(true);
    panel->SetFont2D_Enabled(true);
    GLuint base3D = 0;
    // This runs inside the Init handler while the context is current, so glIsList sees the new
    // font's lists.
    log.onInit = [&] {
        ASSERT_NE(P::DefaultFont3D(*panel), nullptr);
        ASSERT_NE(P::DefaultFont2D(*panel), nullptr);
        base3D = P::DefaultFont3D(*panel)->ListBase;
        EXPECT_TRUE(glIsList(base3D));
    };
    ShowForm();
    // Zero would mean the handler never ran to its end.
    ASSERT_NE(base3D, 0u);
    // Another panel shares the lists, so they outlive the first context only if not deleted.
    EventLog otherLog;
    TOpenGLPanel* other = AddPanel(otherLog, /*withInit=*/false);
    // Handle() makes the second panel's window, and with it the second context.
    other->Handle();
    // With the lists shared, the first context's list names are visible from the second context.
    // That lets the test watch them after the first context is gone.
    ASSERT_TRUE(panel->PanelShareLists(other));
    other->MakeOpenGLPanelCurrent();
    EXPECT_TRUE(glIsList(base3D));
    other->MakeOpenGLPanelNotCurrent();

    panel->RecreateWnd(); // WM_DESTROY, then WM_CREATE with fresh fonts
    // A second init shows the window was really made again.
    EXPECT_EQ(log.Count("init"), 2);
    other->MakeOpenGLPanelCurrent();
    EXPECT_FALSE(glIsList(base3D)) << "the old default font's lists were deleted in their own context";
    other->MakeOpenGLPanelNotCurrent();
    EXPECT_NE(P::DefaultFont3D(*panel), nullptr);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(PanelTest, RecreatingTheWindowBuildsAFreshContextWithNoDoubleRelease)
{
    EventLog log;
    TOpenGLPanel* panel = AddPanel(log);
    ShowForm();
    // The count is taken after the first creation, so only X errors raised by the recreations
    // below are compared.
    const int xErrors = test_seam::UnexpectedXErrorCount();
    for (int i = 0; i < 5; ++i) {
        panel->RecreateWnd();
        panel->Repaint();
    }
    // One creation from ShowForm plus five recreations gives six of each event.
    EXPECT_EQ(log.Count("init"), 6);
    EXPECT_EQ(log.Count("preinit"), 6);
    // At least one paint comes per Repaint, and showing the form may add more.
    EXPECT_GE(log.Count("paint"), 5);
    EXPECT_NE(P::PanelRC(*panel), nullptr);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(test_seam::UnexpectedXErrorCount(), xErrors);
}

// ---- Failures, each with its message box and what happens afterwards ---------------------------

struct CreationFailure {
    // Name of the call the seam makes fail.
    const char* call;
    // Code the failed call reports.
    DWORD code;
    // Expected text of the first message box: a label and the code joined by a colon, where the
    // label need not be the failed call's name.
    std::string firstBox;
};

// A fixture parameterized over CreationFailure, one instance per call.
class FailedCreation : public PanelTest, public testing::WithParamInterface<CreationFailure> {};

TEST_P(FailedCreation, ShowsTheStepThenTheCreateFailureAndRaisesNoInit)
{
    EventLog log;
    TOpenGLPanel* panel = AddPanel(log);
    panel->SetFont3D_Enabled(true);
    // The failure is planned before ShowForm, because showing the form is what makes the window
    // and starts the creation.
    test_seam::FailCall(GetParam().call, GetParam().code);
    ShowForm();
    // Each failure shows its own step first, then the general create failure, and nothing else.
    EXPECT_EQ(Boxes(), (std::vector<std::string>{GetParam().firstBox, "Open GL Context Create Failed"}));
    EXPECT_EQ(log.Count("init"), 0);
    EXPECT_EQ(P::PanelRC(*panel), nullptr);
    EXPECT_EQ(P::DefaultFont3D(*panel), nullptr);

    // Later repaints do nothing and show nothing; the window is still there.
    for (int i = 0; i < 3; ++i) {
        panel->Repaint();
    }
    // Without a context OnPaint is never raised, and no further box appears.
    EXPECT_EQ(log.Count("paint"), 0);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(panel->HandleAllocated());

    // WM_DESTROY then releases nothing but makes no context current.
    TMessage destroy{WM_DESTROY, 0, 0, 0};
    // The message is handed to Dispatch directly, so the panel's destroy handling runs while the
    // window stays allocated.
    P::Send(*panel, destroy);
    EXPECT_TRUE(Boxes().empty());
    // After a failed creation the destroy path still leaves no context current.
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
}

// The name generator uses the call name, so each planted call is its own named case.
INSTANTIATE_TEST_SUITE_P(
    Calls, FailedCreation,
    testing::Values(CreationFailure{"ChoosePixelFormat", 2000, "ChoosePixelFormat:2000"},
                    CreationFailure{"SetPixelFormat", 2000, "SetPixelFormat:2000"},
                    CreationFailure{"wglCreateContext", 8, "wglRenderingContext:8"},
                    // The server refusing the GLX context itself.
                    CreationFailure{"glXCreateNewContext", 2000, "wglRenderingContext:2000"}),
    [](const testing::TestParamInfo<CreationFailure>& info) { return std::string(info.param.call); });

// A server reached over the network with indirect rendering asked for (Panel.ContextRefusedByTheServer
// runs this on such a server of its own): the server refuses every context, for real. The panel
// says so once, raises no OnInit and lives on without a view.
TEST_F(PanelTest, AContextTheServerRefusesIsReportedOnceAndNoInitRuns)
{
    // The test needs a server set up to refuse contexts, so it runs only where this environment
    // variable is set.
    if (std::getenv("BATEAU_TEST_REFUSED_CONTEXT") == nullptr) {
        GTEST_SKIP() << "needs a server that refuses contexts (Panel.ContextRefusedByTheServer)";
    }
    EventLog log;
    TOpenGLPanel* panel = AddPanel(log);
    panel->SetFont3D_Enabled(true);
    ShowForm();
    // A context the server refuses is reported with the same label and code as the planted
    // glXCreateNewContext failure.
    EXPECT_EQ(Boxes(),
              (std::vector<std::string>{"wglRenderingContext:2000", "Open GL Context Create Failed"}));
    EXPECT_EQ(log.Count("init"), 0);
    EXPECT_EQ(P::PanelRC(*panel), nullptr);
    for (int i = 0; i < 3; ++i) {
        panel->Repaint();
    }
    EXPECT_EQ(log.Count("paint"), 0);
    EXPECT_TRUE(Boxes().empty()) << "one report only";
}

// A user's report needs more than the code: with the failure trace on, the message names the call
// and its cause; without it, it is the label and the code alone.
TEST_F(PanelTest, WithTheFailureTraceTheMessageSaysWhatFailed)
{
    // The first round runs without the trace and the second with it. The variable is set only on
    // the traced round and removed after the capture.
    for (const bool traced : {false, true}) {
        if (traced) {
            setenv("BATEAU_TRACE_FAILURES", "1", 1);
        }
        // The second panel's window is made as it is added, the form being shown by then.
        testing::internal::CaptureStderr();
        // The failure is planned before AddPanel, because on the second round the form is already
        // shown and the panel's window is made at once.
        test_seam::FailCall("glXCreateNewContext", 2000);
        EventLog log;
        TOpenGLPanel* panel = AddPanel(log);
        ShowForm();
        const std::string written = testing::internal::GetCapturedStderr();
        // The variable is removed straight after the capture, so it cannot reach later rounds or
        // tests.
        unsetenv("BATEAU_TRACE_FAILURES");
        const std::string first =
            traced ? "wglRenderingContext:2000 (wglCreateContext failed with 2000: planned by a test)"
                   : "wglRenderingContext:2000";
        EXPECT_EQ(Boxes(), (std::vector<std::string>{first, "Open GL Context Create Failed"}));
        // The traced detail must also be written to stderr, and only on the traced round.
        EXPECT_EQ(written.find("wglCreateContext failed with 2000") != std::string::npos, traced) << written;
        // Deleting the panel keeps the first round's panel out of the second round.
        delete panel;
    }
}

// OnInit and the default fonts need the context current: without it they do not run at all.
TEST_F(PanelTest, AFailedMakeCurrentAtCreationIsShownAndNothingRunsWithoutTheContext)
{
    EventLog log;
    TOpenGLPanel* panel = AddPanel(log);
    panel->SetFont3D_Enabled(true);
    panel->SetFont2D_Enabled(true);
    // Only making the context current fails, so the context itself exists and PanelRC is set
    // below, while OnInit and the fonts are missing.
    test_seam::FailCall("wglMakeCurrent", 6);
    ShowForm();
    // Only the make-current box appears, and no general create-failure box follows it.
    EXPECT_EQ(Boxes(), std::vector<std::string>{"wglMakeCurrent:6"});
    EXPECT_EQ(log.Count("init"), 0);
    EXPECT_EQ(P::DefaultFont3D(*panel), nullptr);
    EXPECT_EQ(P::DefaultFont2D(*panel), nullptr);
    EXPECT_NE(P::PanelRC(*panel), nullptr);
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
}

TEST_F(PanelTest, ReleaseFailuresAreShownAndTheReleaseGoesOn)
{
    EventLog log;
    TOpenGLPanel* panel = AddPanel(log);
    ShowForm();
    // Both failures are planned at once, showing that the first failed release does not stop the
    // second.
    test_seam::FailCall("wglDeleteContext", 170);
    test_seam::FailCall("ReleaseDC", 0);
    TMessage destroy{WM_DESTROY, 0, 0, 0};
    P::Send(*panel, destroy);
    // The ReleaseDC box says Failed instead of giving a code.
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"wglDeleteContext:170", "ReleaseDC: Failed"}));
    // PanelRC is cleared even though deleting the context failed.
    EXPECT_EQ(P::PanelRC(*panel), nullptr);
    panel->RecreateWnd(); // a new window builds again
    EXPECT_NE(P::PanelRC(*panel), nullptr);
}

// ---- Palettes: Mesa offers no palette format, so the ramp is built from a described one ---------

TEST_F(PanelTest, APaletteFormatGetsAColourRamp)
{
    // A panel with no owner and no window is enough, because ConstructPalette works from the
    // descriptor passed in.
    TOpenGLPanel panel(nullptr);
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.cColorBits = 8;
    pfd.cRedBits = 3;
    pfd.cRedShift = 0;
    pfd.cGreenBits = 3;
    pfd.cGreenShift = 3;
    pfd.cBlueBits = 2;
    pfd.cBlueShift = 6;
    // With 3-3-2 bits, entry i has red (i >> 0) & 7, green (i >> 3) & 7 and blue (i >> 6) & 3,
    // each scaled to 0..255. Entry 1 has red level 1 of 7, 255 / 7 giving 36, and entry 64 has
    // blue level 1 of 3, giving 85.
    ASSERT_TRUE(P::ConstructPalette(panel, pfd));
    auto* palette = dynamic_cast<PaletteObject*>(P::PanelPalette(panel));
    ASSERT_NE(palette, nullptr);
    const auto& e = palette->Entries();
    // 256 entries, one for each value of the 8 colour bits.
    ASSERT_EQ(e.size(), 256u);
    auto rgb = [&](int i) { return std::vector<int>{e[i].peRed, e[i].peGreen, e[i].peBlue, e[i].peFlags}; };
    EXPECT_EQ(rgb(0), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(rgb(255), (std::vector<int>{255, 255, 255, 0}));
    EXPECT_EQ(rgb(1), (std::vector<int>{36, 0, 0, 0}));
    EXPECT_EQ(rgb(64), (std::vector<int>{0, 0, 85, 0}));
    // The probe's reference lets the test delete the palette and clear the field itself.
    DeleteObject(P::PanelPalette(panel));
    P::PanelPalette(panel) = nullptr;
}

TEST_F(PanelTest, APaletteRampNeverDividesByZeroNorWrapsItsCount)
{
    TOpenGLPanel panel(nullptr);
    PIXELFORMATDESCRIPTOR noBlue{};
    noBlue.cColorBits = 4;
    noBlue.cRedBits = 2;
    noBlue.cGreenBits = 2;
    noBlue.cGreenShift = 2; // blue has 0 bits
    // Four colour bits give 16 entries.
    ASSERT_TRUE(P::ConstructPalette(panel, noBlue));
    auto* palette = dynamic_cast<PaletteObject*>(P::PanelPalette(panel));
    ASSERT_EQ(palette->Entries().size(), 16u);
    // Blue has no bits, so it has no levels to scale and stays 0.
    EXPECT_EQ(palette->Entries()[15].peBlue, 0);
    // Entry 15 has red 15 & 3 = 3, the top level of 2 bits, so 255.
    EXPECT_EQ(palette->Entries()[15].peRed, 255);
    DeleteObject(P::PanelPalette(panel));

    PIXELFORMATDESCRIPTOR deep{};
    deep.cColorBits = 24;
    deep.cRedBits = deep.cGreenBits = deep.cBlueBits = 8;
    deep.cGreenShift = 8;
    deep.cBlueShift = 16;
    ASSERT_TRUE(P::ConstructPalette(panel, deep));
    palette = dynamic_cast<PaletteObject*>(P::PanelPalette(panel));
    EXPECT_EQ(palette->Entries().size(), 65535u); // the largest count 16 bits hold
    // 0xFFFE shifted right by 8 and masked to 8 bits is 0xFF, the top green level, so 255.
    EXPECT_EQ(palette->Entries()[0xFFFE].peGreen, 0xFF);
    DeleteObject(P::PanelPalette(panel));
    // Only the last palette is left in the field, because the first one was deleted above and then
    // replaced.
    P::PanelPalette(panel) = nullptr;
}

TEST_F(PanelTest, ACreatePaletteFailureIsShown)
{
    TOpenGLPanel panel(nullptr);
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.cColorBits = 8;
    pfd.cRedBits = 3;
    test_seam::FailCall("CreatePalette", 87);
    // ConstructPalette returns false and shows the failed call with its code.
    EXPECT_FALSE(P::ConstructPalette(panel, pfd));
    EXPECT_EQ(Boxes(), std::vector<std::string>{"CreatePalette:87"});
}

TEST_F(PanelTest, PaletteMessagesSelectAndRealizeAndReportFailures)
{
    EventLog log;
    TOpenGLPanel* panel = AddPanel(log);
    ShowForm();
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.cColorBits = 8;
    pfd.cRedBits = 3;
    pfd.cGreenBits = 3;
    pfd.cGreenShift = 3;
    pfd.cBlueBits = 2;
    pfd.cBlueShift = 6;
    ASSERT_TRUE(P::ConstructPalette(*panel, pfd));
    HDC dc = P::PanelDC(*panel);
    // Selecting the stock palette returns the palette selected now, which is then put straight
    // back. before is the palette the panel must restore.
    HPALETTE before = SelectPalette(dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
    SelectPalette(dc, before, FALSE);

    // A frame with a palette selects it for the frame and puts the previous one back.
    const int painted = log.Count("paint");
    panel->Repaint();
    EXPECT_EQ(log.Count("paint"), painted + 1);
    // SelectPalette returns the current palette, so getting before back proves that the frame
    // reselected it.
    EXPECT_EQ(SelectPalette(dc, before, FALSE), before);

    // -5 is a sentinel, so the test sees that the handler wrote Result.
    TMessage query{WM_QUERYNEWPALETTE, 0, 0, -5};
    P::Send(*panel, query);
    EXPECT_EQ(query.Result, 0); // nothing to map on a TrueColor display
    EXPECT_EQ(SelectPalette(dc, before, FALSE), before);

    test_seam::FailCall("RealizePalette", 6);
    panel->Repaint();
    EXPECT_EQ(Boxes(), std::vector<std::string>{"RealizePalette:6"});
    EXPECT_EQ(log.Count("paint"), painted + 1) << "the frame is skipped";
    EXPECT_EQ(SelectPalette(dc, before, FALSE), P::PanelPalette(*panel))
        << "the panel's palette stays selected";

    // wParam carries the window that changed the palette, and here it is the panel itself.
    TMessage own{WM_PALETTECHANGED, reinterpret_cast<WPARAM>(panel->Handle()), 0, 0};
    test_seam::FailCall("RealizePalette", 6);
    P::Send(*panel, own); // from its own window: nothing happens
    EXPECT_TRUE(Boxes().empty());
    // Coming from any other window, the message makes the panel realize its palette again, so the
    // planted failure shows.
    TMessage otherWindow{WM_PALETTECHANGED, 0, 0, 0};
    P::Send(*panel, otherWindow);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"RealizePalette:6"});
    EXPECT_EQ(otherWindow.Result, 0);
    // ClearFailures drops any planned failure left over before the destroy step plans its own.
    test_seam::ClearFailures();

    test_seam::FailCall("DeleteObject", 6);
    TMessage destroy{WM_DESTROY, 0, 0, 0};
    P::Send(*panel, destroy);
    // Deleting the palette at WM_DESTROY reports Failed without a code, and the field is cleared
    // anyway.
    EXPECT_EQ(Boxes(), std::vector<std::string>{"DeleteObject: Failed"});
    EXPECT_EQ(P::PanelPalette(*panel), nullptr);
}

TEST_F(PanelTest, EraseBackgroundAtRunTimeLeavesThePixelsAndAnswersDone)
{
    EventLog log;
    TOpenGLPanel* panel = AddPanel(log);
    log.onPaint = [] {
        // The clear colour is given as bytes over 255, so reading the window back gives 68, 139
        // and 207.
        glClearColor(68 / 255.0f, 139 / 255.0f, 207 / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    };
    ShowForm();
    panel->Repaint();
    TMessage erase{WM_ERASEBKGND, 0, 0, 0};
    P::Send(*panel, erase);
    // Result 1 answers the erase as done, while the pixels stay those of the last frame.
    EXPECT_EQ(erase.Result, 1);
    EXPECT_EQ(WindowPixel(*panel), (std::vector<int>{68, 139, 207}));
}

} // namespace
