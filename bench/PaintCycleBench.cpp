// What does the panel's paint cycle itself cost per frame? TOpenGLPanel::Paint (make current,
// OnPaint, swap, release) with an OnPaint that only clears, against a bare GLX loop on a plain X
// window of the same size and buffers that makes its context current, clears the same way and
// swaps. More bare sides tell where the difference goes, each releasing its context every frame as
// the panel does unless said otherwise: one on its plain window; one whose GL window is the child
// of a plain top-level, as the panel's is the child of its form's; one on the toolkit's own X
// connection; one that also waits for the X server after making current and after the swap; the
// panel's own GLX calls on its window, connection and context without the panel's code around
// them; and the bare loop with the flush the panel's swap adds. Every frame ends with a round trip
// to the X server, so that each side pays for its own copy to the screen and no side's work spills
// into the other's frames. One run, interleaved.
// Usage: bench_paint_cycle [rounds] [frames per block]   (on an X display of at least 1800 x 1200,
// where every window lies wholly on the screen)
#include "bench/BareGlxWindow.h"
#include "bench/SideBySide.h"
#include "glpanel/OpenGLPanel.h"
#include "platform/wintypes/Records.h"

#include <GL/gl.h>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

constexpr int kWidth = 496;
constexpr int kHeight = 524;
constexpr GLbitfield kClear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;

// The panel's handlers: OnInit notes the buffers the panel got, OnPaint only clears.
class ClearOnly : public TObject {
public:
    void Init(TObject*)
    {
        bits = CurrentBufferBits();
        glxContext = glXGetCurrentContext();
        initialised = true;
    }
    void Paint(TObject*) { glClear(kClear); }
    GlBufferBits bits;
    GLXContext glxContext = nullptr;
    bool initialised = false;
};

int Measure(int rounds, int framesPerBlock)
{
    auto* form = new TForm(nullptr);
    // Away from the screen's corner, where a window's swaps measured 4 to 9 % slower than elsewhere.
    form->SetBounds(60, 40, kWidth, kHeight);
    form->SetCaption("paint cycle: panel");
    ClearOnly handlers;
    auto* panel = new TOpenGLPanel(form);
    panel->SetAlign(alClient);
    panel->SetParent(form);
    panel->OnInit = TNotifyEvent(&handlers, &ClearOnly::Init);
    panel->OnPaint = TNotifyEvent(&handlers, &ClearOnly::Paint);
    form->Show();
    if (!QTest::qWaitForWindowExposed(form->Widget()) || !handlers.initialised) {
        std::fprintf(stderr, "the panel's window or context did not come up\n");
        delete form;
        return 1;
    }
    QTest::qWait(200);

    const QRect panelOnScreen(panel->Widget()->mapToGlobal(QPoint(0, 0)), panel->Widget()->size());
    BareGlxWindow bare(panelOnScreen.right() + 40, panelOnScreen.top(), panel->Width(), panel->Height(),
                       handlers.bits, "paint cycle: bare GLX");
    const QRect bareOnScreen(bare.ScreenX(), bare.ScreenY(), bare.Width(), bare.Height());
    BareGlxWindow inner(bareOnScreen.right() + 40, panelOnScreen.top(), panel->Width(), panel->Height(),
                        handlers.bits, "paint cycle: bare GLX inside a top-level",
                        BareGlxWindow::Placement::InsideATopLevel);
    std::printf("panel %d x %d at (%d, %d), bare window %d x %d at (%d, %d)%s\n", panel->Width(),
                panel->Height(), panelOnScreen.x(), panelOnScreen.y(), bare.Width(), bare.Height(),
                bareOnScreen.x(), bareOnScreen.y(),
                panelOnScreen.intersects(bareOnScreen) ? " OVERLAPPING: figures unfair" : "");
    std::printf("buffers: RGBA %d%d%d%d, depth %d, stencil %d, double-buffered\n", handlers.bits.red,
                handlers.bits.green, handlers.bits.blue, handlers.bits.alpha, handlers.bits.depth,
                handlers.bits.stencil);
    _XDisplay* qtDisplay = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->display();
    BareGlxWindow onQt(panelOnScreen.left(), panelOnScreen.bottom() + 60, panel->Width(), panel->Height(),
                       handlers.bits, "paint cycle: bare GLX on the toolkit's connection",
                       BareGlxWindow::Placement::TopLevel, qtDisplay);
    // A window partly off the screen copies fewer pixels at each swap.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    for (const BareGlxWindow* window : {&bare, &inner, &onQt}) {
        const QRect place(window->ScreenX(), window->ScreenY(), window->Width(), window->Height());
        if (!screen.contains(place)) {
            std::printf("a bare window at (%d, %d) lies partly off the %d x %d screen: figures unfair\n",
                        place.x(), place.y(), screen.width(), screen.height());
        }
    }

    SideBySide bench;
    // The panel draws on the window layer's own X connection: its round trip is made there.
    _XDisplay* panelDisplay = panel->Handle()->display;
    bench.Add("panel Paint: current, clear, swap, release", [panel, panelDisplay] {
        panel->Paint();
        WaitForServer(panelDisplay);
    });
    bench.Add(
        "bare GLX: make current, clear, swap",
        [&bare] {
            bare.MakeCurrent();
            glClear(kClear);
            bare.Swap();
            bare.WaitForServer();
        },
        [&bare] { bare.Release(); });
    bench.Add("bare GLX: make current, clear, swap, release", [&bare] {
        bare.MakeCurrent();
        glClear(kClear);
        bare.Swap();
        bare.Release();
        bare.WaitForServer();
    });
    bench.Add("bare GLX inside a top-level: current, clear, swap, release", [&inner] {
        inner.MakeCurrent();
        glClear(kClear);
        inner.Swap();
        inner.Release();
        inner.WaitForServer();
    });
    bench.Add("bare GLX on the toolkit's connection: current, clear, swap, release", [&onQt] {
        onQt.MakeCurrent();
        glClear(kClear);
        onQt.Swap();
        onQt.Release();
        onQt.WaitForServer();
    });
    bench.Add("bare GLX: + round trip after current and swap", [&bare] {
        bare.MakeCurrent();
        bare.WaitForServer();
        glClear(kClear);
        bare.Swap();
        bare.WaitForServer();
        bare.Release();
        bare.WaitForServer();
    });
    // The panel's own GLX calls on its own window, connection and context, without the panel's
    // and the stand-in's code around them: what is left of the difference is that code.
    const unsigned long panelWindow = panel->Handle()->glWindow;
    bench.Add("bare calls on the panel's window and context, with release",
              [&handlers, panelDisplay, panelWindow] {
                  glXMakeContextCurrent(panelDisplay, panelWindow, panelWindow, handlers.glxContext);
                  glClear(kClear);
                  glXSwapBuffers(panelDisplay, panelWindow);
                  glXMakeContextCurrent(panelDisplay, None, None, nullptr);
                  XSync(panelDisplay, False);
              });
    // What the stand-in's flush after the swap costs by itself.
    bench.Add(
        "bare GLX: make current, clear, swap, flush",
        [&bare] {
            bare.MakeCurrent();
            glClear(kClear);
            bare.Swap();
            bare.Flush();
            bare.WaitForServer();
        },
        [&bare] { bare.Release(); });
    bench.Run(rounds, framesPerBlock, [] { Application->ProcessMessages(); });
    bench.Print("paint cycle", 1);
    // The ratio of each round's medians follows the machine's load as it drifts; its median is the
    // figure the goal is judged on.
    const double ratio = bench.RoundRatio(0, 1);
    std::printf(
        "panel / bare GLX: %.3f (per-round median; goal <= 1.05: %s); panel's own cost per frame %.3f ms\n",
        ratio, ratio <= 1.05 ? "met" : "NOT met", bench.MedianMs(0) - bench.MedianMs(1));
    delete form;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 30;
    const int framesPerBlock = argc > 2 ? std::atoi(argv[2]) : 200;
    Application->Initialize();
    int status = 1;
    try {
        status = Measure(rounds, framesPerBlock);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
    }
    Application->Shutdown();
    return status;
}
