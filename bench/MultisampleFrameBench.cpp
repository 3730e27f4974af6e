// What does a multisampled frame of the panel cost beside a bare GLX loop on the same
// configuration? A panel with Samples 4 (and the legacy context the scene's OpenGL 1.1 needs)
// draws the boat's scene through scene/Scene.h on each repaint (DrawFrame, glFinish, swap),
// against a bare GLX loop that calls the same scene functions in a plain X window whose
// configuration has the panel's buffers and samples. A third side, the same bare loop on a
// single-sampled configuration, tells what the four samples cost by themselves. Each side keeps a
// boat and a camera of its own, in the same start state; both multisampled pictures are compared
// pixel by pixel. One run, interleaved.
// Usage: bench_multisample_frame [rounds] [frames per block] [samples]
//   (run in assets/, where the textures are, on an X display wide enough for the three windows side
//   by side, e.g. 1800 x 1024)
#include "bench/BackBufferPicture.h"
#include "bench/BareGlxWindow.h"
#include "bench/SideBySide.h"
#include "bench/StartScene.h"
#include "glpanel/OpenGLPanel.h"
#include "platform/wintypes/Records.h"
#include "scene/Scene.h"

#include <GL/gl.h>
#include <QGuiApplication>
#include <QRect>
#include <QTest>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 496;
constexpr int kHeight = 524;

// The panel's handlers: the scene's set-up once per context, a frame finished before its swap.
class ScenePanel : public TObject {
public:
    explicit ScenePanel(TOpenGLPanel* panel) : panel(panel) {}
    void Init(TObject*)
    {
        SetUpView(panel->Width(), panel->Height());
        bits = CurrentBufferBits();
        initialised = true;
    }
    void Paint(TObject*)
    {
        scene.Draw();
        glFinish();
        if (capture) {
            pixels = ReadBackBuffer();
            capture = false;
        }
    }

    TOpenGLPanel* panel;
    StartScene scene;
    GlBufferBits bits;
    bool initialised = false;
    bool capture = false;
    std::vector<unsigned char> pixels;
};

// A bare window with the scene set up on it and one frame drawn.
struct BareSide {
    BareSide(int x, int y, int width, int height, const GlBufferBits& bits, const char* title)
        : window(x, y, width, height, bits, title)
    {
        window.MakeCurrent();
        SetUpView(window.Width(), window.Height());
        glGetIntegerv(GL_SAMPLES, &samples);
        Frame();
        window.Release();
    }
    // Needs the window's context current.
    void Frame()
    {
        scene.Draw();
        glFinish();
        window.Swap();
        window.WaitForServer();
    }

    BareGlxWindow window;
    StartScene scene;
    GLint samples = 0;
};

int Measure(int rounds, int framesPerBlock, int samples)
{
    auto* form = new TForm(nullptr);
    form->SetBounds(0, 0, kWidth, kHeight);
    form->SetCaption("multisampled frame: panel");
    auto* panel = new TOpenGLPanel(form);
    ScenePanel handlers(panel);
    panel->SetAlign(alClient);
    panel->SetParent(form);
    panel->SetSamples(samples);
    panel->OnInit = TNotifyEvent(&handlers, &ScenePanel::Init);
    panel->OnPaint = TNotifyEvent(&handlers, &ScenePanel::Paint);
    form->Show();
    if (!QTest::qWaitForWindowExposed(form->Widget()) || !handlers.initialised) {
        std::fprintf(stderr, "the panel's window or context did not come up\n");
        delete form;
        return 1;
    }
    QTest::qWait(200);
    if (handlers.bits.samples < samples) {
        std::fprintf(stderr, "the panel got %d samples per pixel, %d asked for\n", handlers.bits.samples,
                     samples);
        delete form;
        return 1;
    }

    const int width = panel->Width(), height = panel->Height();
    const QRect panelOnScreen(panel->Widget()->mapToGlobal(QPoint(0, 0)), panel->Widget()->size());
    BareSide bare(panelOnScreen.right() + 40, panelOnScreen.top(), width, height, handlers.bits,
                  "multisampled frame: bare GLX");
    const QRect bareOnScreen(bare.window.ScreenX(), bare.window.ScreenY(), bare.window.Width(),
                             bare.window.Height());
    GlBufferBits singleBits = handlers.bits;
    singleBits.samples = 0;
    BareSide single(bareOnScreen.right() + 40, panelOnScreen.top(), width, height, singleBits,
                    "multisampled frame: bare GLX, single-sampled");
    const QRect singleOnScreen(single.window.ScreenX(), single.window.ScreenY(), single.window.Width(),
                               single.window.Height());
    std::printf("panel %d x %d at (%d, %d), bare windows %d x %d at (%d, %d) and (%d, %d)%s\n", width, height,
                panelOnScreen.x(), panelOnScreen.y(), bare.window.Width(), bare.window.Height(),
                bareOnScreen.x(), bareOnScreen.y(), singleOnScreen.x(), singleOnScreen.y(),
                panelOnScreen.intersects(bareOnScreen) || bareOnScreen.intersects(singleOnScreen)
                    ? " OVERLAPPING: figures unfair"
                    : "");
    std::printf("buffers: RGBA %d%d%d%d, depth %d, stencil %d, double-buffered; samples per pixel: panel %d, "
                "bare %d, single-sampled bare %d\n",
                handlers.bits.red, handlers.bits.green, handlers.bits.blue, handlers.bits.alpha,
                handlers.bits.depth, handlers.bits.stencil, handlers.bits.samples, bare.samples,
                single.samples);

    // The panel draws on the window layer's own X connection: its round trip is made there.
    _XDisplay* panelDisplay = panel->Handle()->display;
    SideBySide bench;
    const std::string sampled = std::to_string(samples) + " samples";
    bench.Add("panel, " + sampled + ": repaint, glFinish, swap", [panel, panelDisplay] {
        panel->Repaint();
        WaitForServer(panelDisplay);
    });
    bench.Add(
        "bare GLX, " + sampled + ": same GL calls, glFinish, swap",
        [&bare] {
            bare.window.MakeCurrent();
            bare.Frame();
        },
        [&bare] { bare.window.Release(); });
    bench.Add(
        "bare GLX, single-sampled: the same",
        [&single] {
            single.window.MakeCurrent();
            single.Frame();
        },
        [&single] { single.window.Release(); });
    bench.Run(rounds, framesPerBlock, [] { Application->ProcessMessages(); });

    // Both multisampled sides must have drawn the same picture; the flag flips every frame, so
    // both are set to the same side first.
    handlers.scene.flagAngle = bare.scene.flagAngle;
    handlers.capture = true;
    panel->Repaint();
    bare.window.MakeCurrent();
    bare.scene.Draw();
    const std::vector<unsigned char> barePixels = ReadBackBuffer();
    bare.window.Swap();
    bare.window.Release();
    std::printf("same picture on both multisampled sides: %.2f %% of the pixels differ\n",
                100 * DifferingShare(handlers.pixels, barePixels));

    bench.Print("multisampled frame", 1);
    const double ratio = bench.RoundRatio(0, 1);
    std::printf(
        "panel / bare GLX at %d samples: %.3f (per-round median; goal <= 1.05: %s); panel's own cost per "
        "frame %.3f ms; the samples' own cost (bare, %d samples / single-sampled): %.3f\n",
        samples, ratio, ratio <= 1.05 ? "met" : "NOT met", bench.MedianMs(0) - bench.MedianMs(1), samples,
        bench.RoundRatio(1, 2));
    delete form;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 40;
    const int framesPerBlock = argc > 2 ? std::atoi(argv[2]) : 20;
    const int samples = argc > 3 ? std::atoi(argv[3]) : 4;
    Application->Initialize();
    int status = 1;
    try {
        status = Measure(rounds, framesPerBlock, samples);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
    }
    Application->Shutdown();
    return status;
}
