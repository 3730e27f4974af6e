#include "PanelFixture.h"

#include "tests/support/FakeInput.h"
#include "tests/support/qt/CompositorPicture.h"
#include "tests/support/qt/CompositorScene.h"

#include <QElapsedTimer>
#include <QScreen>
#include <QWindow>

#include <cstdlib>

namespace {

using P = TOpenGLPanelProbe;

std::vector<int> FrontPixel(TOpenGLPanel& panel)
{
    return WindowPixel(panel);
}

// Clear colours as the window shows them: every channel differs from the others and from the same
// channel of the other colours, and none is 0 or 255, so that a swapped channel or a frame that was
// not swapped shows.
const std::vector<int> kFirst{201, 87, 142};
const std::vector<int> kSecond{53, 176, 118};
const std::vector<int> kThird{164, 29, 231};

void Clear(const std::vector<int>& rgb)
{
    glClearColor(rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

TEST_F(PanelTest, PaintRaisesOnPaintWithTheContextAndSwapsWhenAuto)
{
    EventLog log;
    TOpenGLPanel* panel = AddPanel(log);
    log.onPaint = [] { Clear(kFirst); };
    ShowForm();
    panel->Repaint();
    ASSERT_GE(log.Count("paint"), 1);
    EXPECT_TRUE(log.current.back());
    EXPECT_EQ(FrontPixel(*panel), kFirst);
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
}

TEST_F(PanelTest, ManualSwappingLeavesTheSwapToTheHandler)
{
    if (OnWayland()) {
        GTEST_SKIP() << "on Wayland a window is read back from its own buffer, which holds a frame "
                        "drawn and not swapped as well";
    }
    EventLog log;
    TOpenGLPanel* panel = AddPanel(log);
    panel->SetGLSwapBuffers(Manual);
    bool swapInHandler = false;
    log.onPaint = [&] {
        Clear(kSecond);
        if (swapInHandler) {
            panel->SwapBuffers();
        }
    };
    ShowForm();
    log.onPaint = [&] { Clear(kThird); };
    panel->Repaint();
    panel->Repaint();
    EXPECT_NE(FrontPixel(*panel), kThird) << "Paint swapped although Manual";
    swapInHandler = true;
    log.onPaint = [&] {
        Clear(kThird);
        panel->SwapBuffers();
    };
    panel->Repaint();
    EXPECT_EQ(FrontPixel(*panel), kThird);
}

TEST_F(PanelTest, ASingleBufferedPanelNeverSwaps)
{
    if (OnWayland()) {
        GTEST_SKIP() << "EGL's windows on Wayland are double-buffered: there is no single-buffered "
                        "format, nor one GDI draws on";
    }
    EventLog log;
    TOpenGLPanel* panel = AddPanel(log);
    panel->SetPFDFlags({f_PFD_DRAW_TO_WINDOW, f_PFD_SUPPORT_OPENGL, f_PFD_SUPPORT_GDI});
    ShowForm();
    openglpanel::winapi::test_seam::FailCall("SwapBuffers", 6, 100); // a swap would be seen as a failing call
    panel->Repaint();
    panel->MakeOpenGLPanelCurrent();
    panel->SwapBuffers();
    panel->MakeOpenGLPanelNotCurrent();
    openglpanel::winapi::test_seam::ClearFailures();
    EXPECT_FALSE(P::HasBackBuffer(*panel));
    EXPECT_GE(log.Count("paint"), 1);
}

TEST_F(PanelTest, NoContextIsCurrentAfterAPaintEvenIfOneWasBefore)
{
    EventLog logA, logB;
    TOpenGLPanel* a = AddPanel(logA);
    TOpenGLPanel* b = AddPanel(logB);
    ShowForm();
    b->MakeOpenGLPanelCurrent();
    ASSERT_EQ(wglGetCurrentContext(), P::PanelRC(*b));
    a->Repaint();
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
}

TEST_F(PanelTest, WithoutOnPaintAPaintLeavesTheCurrentContextAlone)
{
    EventLog log;
    TOpenGLPanel* panel = AddPanel(log, true, /*withPaint=*/false);
    ShowForm();
    panel->MakeOpenGLPanelCurrent();
    openglpanel::winapi::test_seam::FailCall("wglMakeCurrent", 6, 100);
    openglpanel::winapi::test_seam::FailCall("SwapBuffers", 6, 100);
    panel->Repaint();
    openglpanel::winapi::test_seam::ClearFailures();
    EXPECT_EQ(wglGetCurrentContext(), P::PanelRC(*panel));
    EXPECT_TRUE(Boxes().empty());
    panel->MakeOpenGLPanelNotCurrent();
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
}

TEST_F(PanelTest, AFailedMakeCurrentSkipsTheFrame)
{
    EventLog log;
    TOpenGLPanel* panel = AddPanel(log);
    ShowForm();
    const int painted = log.Count("paint");
    openglpanel::winapi::test_seam::FailCall("wglMakeCurrent", 2000);
    panel->Repaint();
    EXPECT_EQ(Boxes(), std::vector<std::string>{"wglMakeCurrent:2000"});
    EXPECT_EQ(log.Count("paint"), painted);
    panel->Repaint(); // the next repaint tries again
    EXPECT_EQ(log.Count("paint"), painted + 1);

    openglpanel::winapi::test_seam::FailCall("wglMakeCurrent", 2000);
    panel->MakeOpenGLPanelCurrent();
    EXPECT_EQ(Boxes(), std::vector<std::string>{"wglMakeCurrent:2000"});
}

TEST_F(PanelTest, ResizeRaisesOnResizeWithTheContextCurrent)
{
    EventLog log;
    TOpenGLPanel* panel = AddPanel(log);
    ShowForm();
    GLint viewport[4] = {};
    log.events.clear();
    log.current.clear();
    panel->SetBounds(0, 0, 200, 150);
    ASSERT_EQ(log.Count("resize"), 1);
    EXPECT_TRUE(log.current.back());
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    (void)viewport;

    openglpanel::winapi::test_seam::FailCall("wglMakeCurrent", 6);
    panel->SetBounds(0, 0, 210, 150);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"wglMakeCurrent:6"});
    EXPECT_EQ(log.Count("resize"), 1);
}

// What the window shows: read back from the server on X11; on Wayland, where the read-back reads the
// panel's own buffer, the compositor's own picture as well.
void ExpectShown(TOpenGLPanel& panel, const std::vector<int>& rgb, const char* when)
{
    EXPECT_EQ(FrontPixel(panel), rgb) << when;
    if (OnWayland()) {
        EXPECT_TRUE(CompositorComesToShow(rgb, panel.Width() * panel.Height() * 9 / 10))
            << when << ": not on the screen";
    }
}

// Hidden, a window may lose what it draws on (on Wayland the toolkit destroys the panel's surface
// and its form's, and makes new ones when they are shown): the panel, or its form, shown again
// draws its next frame there, and a context current across the hiding stays current and usable.
TEST_F(PanelTest, APanelOrItsFormHiddenAndShownAgainDrawsItsNextFrame)
{
    EventLog log;
    TOpenGLPanel* panel = AddPanel(log);
    log.onPaint = [] { Clear(kFirst); };
    ShowForm();
    panel->Repaint();
    ExpectShown(*panel, kFirst, "shown");

    panel->MakeOpenGLPanelCurrent();
    panel->Hide();
    QTest::qWait(50);
    EXPECT_EQ(wglGetCurrentContext(), P::PanelRC(*panel));
    EXPECT_NE(glGetString(GL_VERSION), nullptr) << "the context is no longer usable while hidden";
    // A program's timer goes on drawing and swapping while the panel is hidden (on Wayland the
    // context has no framebuffer then, and the drawing is lost).
    Clear(kThird);
    EXPECT_EQ(SwapBuffers(P::PanelDC(*panel)), TRUE) << "hidden: " << GetLastError();
    glGetError();
    // Shown again, the context still current: drawn and swapped at once, before the compositor
    // shows the new surface, never held back waiting for it, as the surface keeps the interval of
    // 0. (A swap that waits for a frame the compositor is not drawing takes tens of seconds.)
    log.onPaint = [] { Clear(kSecond); };
    panel->Show();
    EXPECT_EQ(wglGetCurrentContext(), P::PanelRC(*panel));
    QElapsedTimer swaps;
    swaps.start();
    for (int frame = 0; frame < 10; ++frame) {
        Clear(kSecond);
        panel->SwapBuffers();
    }
    EXPECT_LT(swaps.elapsed(), 5000) << "the swaps of the panel shown again waited";
    panel->MakeOpenGLPanelNotCurrent();
    ExpectShown(*panel, kSecond, "the panel shown again");

    // Made current once shown again, before any paint: the first frame is drawn there.
    panel->Hide();
    QTest::qWait(50);
    log.onPaint = [] { Clear(kFirst); };
    panel->Show();
    panel->MakeOpenGLPanelCurrent();
    Clear(kThird);
    panel->SwapBuffers();
    panel->MakeOpenGLPanelNotCurrent();
    EXPECT_EQ(FrontPixel(*panel), kThird) << "the first frame once shown again";

    form->Hide();
    QTest::qWait(50);
    // The paint that comes with the showing is drawn on the new surface, not lost.
    log.onPaint = [] { Clear(kThird); };
    const int paints = log.Count("paint");
    ShowForm();
    for (int wait = 0; wait < 40 && log.Count("paint") == paints; ++wait) {
        QTest::qWait(50);
    }
    ASSERT_GT(log.Count("paint"), paints);
    ExpectShown(*panel, kThird, "its form shown again");
    EXPECT_TRUE(Boxes().empty());
}

// The compositor shows the panel's surface at the panel's place in its form, on whichever output
// the form is. The toolkit gives the surface the scale of that output, which need not be the scale
// of the first output, which the class library's pixels count at (weston with outputs of two
// scales, WESTON_OUTPUT_SCALES: the form opens on the last, where the pointer is).
TEST_F(PanelTest, TheCompositorShowsThePanelAtItsSizeInTheForm)
{
    if (!OnWayland()) {
        GTEST_SKIP() << "the compositor's own picture is a Wayland compositor's";
    }
    if (std::getenv("BATEAU_SEAT_DISPLAY") != nullptr) {
        fake_input::MoveTo(100, 100); // over the last output
    }
    EventLog log;
    TOpenGLPanel* panel = AddPanel(log);
    log.onPaint = [] { Clear(kFirst); };
    ShowForm();
    QScreen* first = QGuiApplication::primaryScreen();
    if (QGuiApplication::screens().size() > 1) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->Widget()->screen() != first; }, 5000))
            << "the form opened on the first output";
        ASSERT_NE(form->Widget()->screen()->devicePixelRatio(), first->devicePixelRatio());
        // The toolkit gives the panel's surface its output's scale after the form's, at once.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return panel->Widget()->windowHandle()->devicePixelRatio() ==
                       form->Widget()->screen()->devicePixelRatio();
            },
            5000));
    }
    panel->Repaint();
    // The screenshot has the pixels of the form's output, whose scale the compositor draws at.
    const QSize place = panel->Widget()->size();
    const double scale = form->Widget()->screen()->devicePixelRatio();
    EXPECT_TRUE(
        CompositorComesToShow(kFirst, static_cast<int>(place.width() * place.height() * scale * scale * 0.9)))
        << "the panel's picture does not fill its place";
    // The frame is on the screen by now, and its surface no larger either.
    EXPECT_FALSE(CompositorPlaceOfFirstSubsurface(place).isEmpty())
        << "the panel's surface is not the size of its place in the form";
}

TEST_F(PanelTest, SharedListsGoFromThisPanelToTheOther)
{
    EventLog logA, logB;
    TOpenGLPanel* a = AddPanel(logA);
    TOpenGLPanel* b = AddPanel(logB, /*withInit=*/false, /*withPaint=*/false); // b never drew anything
    GLuint list = 0;
    logA.onInit = [&] {
        list = glGenLists(1);
        glNewList(list, GL_COMPILE);
        glClearColor(0.25f, 0.5f, 0.75f, 0.125f);
        glEndList();
    };
    ShowForm();
    ASSERT_NE(list, 0u);
    EXPECT_FALSE(b->PanelShareLists(a)) << "a already holds lists: it cannot join b";
    ASSERT_TRUE(a->PanelShareLists(b));
    b->MakeOpenGLPanelCurrent();
    EXPECT_TRUE(glIsList(list));
    glCallList(list);
    GLfloat clear[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    b->MakeOpenGLPanelNotCurrent();
    EXPECT_EQ(clear[0], 0.25f);
    EXPECT_EQ(clear[1], 0.5f);
    EXPECT_EQ(clear[2], 0.75f);
    EXPECT_EQ(clear[3], 0.125f);
}

// OnInit is where a panel joins another's lists: it holds none of its own yet, and goes on with
// its context current, now in the other's group. The windows are made in the order the panels
// were added, so a's OnInit has run when b's and c's are raised.
TEST_F(PanelTest, APanelJoinsAnothersListsFromItsOwnInit)
{
    EventLog logA, logB, logC;
    TOpenGLPanel* a = AddPanel(logA);
    TOpenGLPanel* b = AddPanel(logB);
    TOpenGLPanel* c = AddPanel(logC);
    GLuint aList = 0;
    logA.onInit = [&] {
        aList = glGenLists(1);
        glNewList(aList, GL_COMPILE);
        glClearColor(0, 1, 1, 1);
        glEndList();
    };
    bool joined = false;
    GLuint bList = 0;
    logB.onInit = [&] {
        joined = a->PanelShareLists(b);
        EXPECT_NE(wglGetCurrentContext(), nullptr) << "still current after joining";
        EXPECT_TRUE(glIsList(aList)) << "a's list is there at once";
        bList = glGenLists(1);
        glNewList(bList, GL_COMPILE);
        glEndList();
    };
    // A panel whose OnInit made a texture of its own before asking cannot join: it would lose it.
    bool cJoined = true;
    DWORD cError = ERROR_SUCCESS;
    logC.onInit = [&] {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        cJoined = a->PanelShareLists(c);
        cError = GetLastError();
        EXPECT_TRUE(glIsTexture(texture)) << "its own texture is untouched";
    };
    ShowForm();
    ASSERT_NE(aList, 0u);
    EXPECT_TRUE(joined);
    EXPECT_TRUE(Boxes().empty());
    a->MakeOpenGLPanelCurrent();
    EXPECT_TRUE(glIsList(bList)) << "b's list, made after joining, is a's too";
    a->MakeOpenGLPanelNotCurrent();
    EXPECT_FALSE(cJoined);
    EXPECT_EQ(cError, static_cast<DWORD>(ERROR_BUSY));
}

} // namespace
