// How long does a whole frame of the main form take, and how much of it is the panel and the
// class-library stand-in? The real form's frame as its display timer asks for it (a repaint of the
// panel: OpenGLPanel1Paint, which draws through the scene's DrawFrame, then glFinish and the swap)
// against a bare GLX loop that calls the same scene functions (SetUpView, DrawFrame) in a plain X
// window, at 496 x 524 and 1280 x 720, interleaved in one run. Also: start-up to the first frame,
// and whether the display keeps up with its 10 ms timer.
// Usage: bench_frame [rounds] [frames per block] [keep-up seconds]
//   (run in assets/, on an X display wide enough for both windows side by side, e.g. 3200 x 1200)
#include "app/Unit1.h"
#include "bench/BackBufferPicture.h"
#include "bench/BareGlxWindow.h"
#include "bench/SideBySide.h"
#include "platform/wintypes/Records.h"
#include "scene/Scene.h"

#include <GL/gl.h>
#include <QEventLoop>
#include <QGuiApplication>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Wraps the form's handlers: times the set-up, notes the first frame, the buffers and the viewport,
// counts frames and display ticks, and finishes each frame before its swap while measuring.
class FrameProbe : public TObject {
public:
    void Init(TObject* sender)
    {
        const Clock::time_point start = Clock::now();
        if (inits == 0) {
            firstInit = start;
        }
        init(sender);
        glFinish();
        initMs = MsBetween(start, Clock::now());
        ++inits;
    }
    void Paint(TObject* sender)
    {
        paint(sender);
        if (finishEachFrame || paints == 0) {
            glFinish();
        }
        if (paints == 0) {
            firstFrame = Clock::now();
        }
        if (capture) {
            pixels = ReadBackBuffer();
            capture = false;
        }
        if (noteBuffers) {
            glGetIntegerv(GL_VIEWPORT, viewport);
            bits = CurrentBufferBits();
            noteBuffers = false;
        }
        ++paints;
    }
    void Display(TObject* sender)
    {
        ++ticks;
        display(sender);
    }

    TNotifyEvent init, paint, display;
    long inits = 0, paints = 0, ticks = 0;
    double initMs = 0;
    Clock::time_point firstInit, firstFrame;
    bool finishEachFrame = false;
    bool noteBuffers = false;
    bool capture = false;
    std::vector<unsigned char> pixels;
    GLint viewport[4] = {};
    GlBufferBits bits;
};

void RunEventsFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Shows the form with its view at the given size (the side panel keeps its width).
void ShowWithViewSize(int width, int height)
{
    Form1->SetWindowState(wsNormal);
    Form1->SetBounds(0, 0, width + Form1->Panel1->Width(), height);
    Form1->Show();
}

// The real form's frame against the bare loop's, at the view's present size.
void CompareFrames(FrameProbe& probe, int rounds, int framesPerBlock)
{
    TOpenGLPanel* panel = Form1->OpenGLPanel1;
    probe.noteBuffers = true;
    panel->Repaint();
    const int width = panel->Width(), height = panel->Height();
    const QRect panelOnScreen(panel->Widget()->mapToGlobal(QPoint(0, 0)), panel->Widget()->size());
    // The bare side's own start-up, for scale: window, context, set-up with the textures, first frame.
    const Clock::time_point bareStart = Clock::now();
    BareGlxWindow bare(panelOnScreen.right() + Form1->Panel1->Width() + 40, panelOnScreen.top(), width,
                       height, probe.bits, "frame: bare GLX");
    const QRect bareOnScreen(bare.ScreenX(), bare.ScreenY(), bare.Width(), bare.Height());
    std::printf("\nview %d x %d (viewport %d x %d) at (%d, %d); bare window %d x %d at (%d, %d)%s\n", width,
                height, probe.viewport[2], probe.viewport[3], panelOnScreen.x(), panelOnScreen.y(),
                bare.Width(), bare.Height(), bareOnScreen.x(), bareOnScreen.y(),
                panelOnScreen.intersects(bareOnScreen) ? " OVERLAPPING: figures unfair" : "");

    // The bare side draws what the form draws after Start: the boat fresh, the angles at Start's
    // values, the camera where the form made it (its speed slider stays at 0, so it never moved)
    // and the sliders where they are.
    Camera camera{-30, -20, 40, 0, 0};
    Etat etat;
    InitEtat(etat);
    float flagAngle = 8;
    const float deltav = 0.2f, deltag = 0;
    const FrameControls controls{Form1->TrackBar5->Position(), Form1->TrackBar4->Position(),
                                 Form1->TrackBar6->Position(), Form1->TrackBar3->Position()};
    const auto drawBareFrame = [&] { DrawFrame(camera, etat, flagAngle, controls, deltav, deltag); };
    bare.MakeCurrent();
    SetUpView(bare.Width(), bare.Height());
    drawBareFrame();
    glFinish();
    bare.Swap();
    bare.Release();
    std::printf("bare GLX start-up (window, context, set-up with 8 textures, first frame): %.1f ms\n",
                MsBetween(bareStart, Clock::now()));

    // The panel draws on the window layer's own X connection: its round trip is made there.
    _XDisplay* panelDisplay = panel->Handle()->display;
    probe.finishEachFrame = true;
    const long paintsBefore = probe.paints;
    SideBySide bench;
    bench.Add("main form: repaint, glFinish, swap", [panel, panelDisplay] {
        panel->Repaint();
        WaitForServer(panelDisplay);
    });
    bench.Add(
        "bare GLX: same GL calls, glFinish, swap",
        [&bare, &drawBareFrame] {
            bare.MakeCurrent();
            drawBareFrame();
            glFinish();
            bare.Swap();
            bare.WaitForServer();
        },
        [&bare] { bare.Release(); });
    bench.Run(rounds, framesPerBlock, [] { Application->ProcessMessages(); });
    probe.finishEachFrame = false;
    const long asked = static_cast<long>(rounds + 1) * framesPerBlock;
    if (probe.paints - paintsBefore < asked) {
        std::printf("WARNING: %ld repaints asked, %ld frames drawn\n", asked, probe.paints - paintsBefore);
    }
    // Both sides must have drawn the same picture (the flag and the wind arrow flicker from frame
    // to frame, a few hundred pixels).
    probe.capture = true;
    panel->Repaint();
    bare.MakeCurrent();
    drawBareFrame();
    const std::vector<unsigned char> barePixels = ReadBackBuffer();
    bare.Swap();
    bare.Release();
    std::printf("same picture on both sides: %.2f %% of the pixels differ\n",
                100 * DifferingShare(probe.pixels, barePixels));

    char title[64];
    std::snprintf(title, sizeof title, "frame at %d x %d", width, height);
    bench.Print(title, 1);
    std::printf("main form / bare GLX: %.3f (per-round median); form's own cost per frame %.3f ms\n",
                bench.RoundRatio(0, 1), bench.MedianMs(0) - bench.MedianMs(1));
}

int Measure(const Clock::time_point started, const Clock::time_point initialised, int rounds,
            int framesPerBlock, int keepUpSeconds)
{
    Application->SetTitle("Bateau \xE0 voile");
    Application->CreateForm(Form1);
    const Clock::time_point created = Clock::now();

    FrameProbe probe;
    probe.init = Form1->OpenGLPanel1->OnInit;
    probe.paint = Form1->OpenGLPanel1->OnPaint;
    probe.display = Form1->TimerAffichage->OnTimer;
    Form1->OpenGLPanel1->OnInit = TNotifyEvent(&probe, &FrameProbe::Init);
    Form1->OpenGLPanel1->OnPaint = TNotifyEvent(&probe, &FrameProbe::Paint);
    Form1->TimerAffichage->OnTimer = TNotifyEvent(&probe, &FrameProbe::Display);

    ShowWithViewSize(496, 524);
    while (probe.paints == 0 && MsBetween(started, Clock::now()) < 10000) {
        Application->ProcessMessages();
    }
    if (probe.paints == 0) {
        std::fprintf(stderr, "no frame within 10 s\n");
        return 1;
    }
    const double startUpMs = MsBetween(started, probe.firstFrame);
    std::printf("start-up to first frame: %.1f ms (goal < 300: %s)\n", startUpMs,
                startUpMs < 300 ? "met" : "NOT met");
    std::printf("  toolkit up %.1f ms, form created %.1f ms, window and context %.1f ms, view's set-up "
                "(OnInit: 8 textures with mipmaps) %.1f ms, on to the first frame %.1f ms\n",
                MsBetween(started, initialised), MsBetween(initialised, created),
                MsBetween(created, probe.firstInit), probe.initMs,
                MsBetween(probe.firstInit, probe.firstFrame) - probe.initMs);

    RunEventsFor(1000);
    const long paints0 = probe.paints, ticks0 = probe.ticks;
    const Clock::time_point keepUpStart = Clock::now();
    RunEventsFor(keepUpSeconds * 1000);
    const double seconds = MsBetween(keepUpStart, Clock::now()) / 1000;
    const double fps = (probe.paints - paints0) / seconds;
    std::printf(
        "display timer at 10 ms, view %d x %d, %.1f s: %.1f frames/s, %.1f display ticks/s (keeps up: %s)\n",
        Form1->OpenGLPanel1->Width(), Form1->OpenGLPanel1->Height(), seconds, fps,
        (probe.ticks - ticks0) / seconds, fps >= 95 ? "yes" : "no");

    // The same boat on both sides: the run stops and starts again from the start state.
    Form1->TimerdT->SetEnabled(false);
    Form1->TimerAffichage->SetEnabled(false);
    Form1->ButtonStartClick(Form1->ButtonStart);
    CompareFrames(probe, rounds, framesPerBlock);

    // The view's set-up is made for the window's size when the window is made: a new size needs a
    // new window, and the panel gets a new context and raises OnInit again.
    ShowWithViewSize(1280, 720);
    RunEventsFor(300);
    Form1->OpenGLPanel1->RecreateWnd();
    RunEventsFor(300);
    if (probe.inits < 2) {
        std::fprintf(stderr, "the view's window was not made again at the new size\n");
        return 1;
    }
    CompareFrames(probe, rounds, framesPerBlock);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const Clock::time_point started = Clock::now();
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 20;
    const int framesPerBlock = argc > 2 ? std::atoi(argv[2]) : 10;
    const int keepUpSeconds = argc > 3 ? std::atoi(argv[3]) : 10;
    Application->Initialize();
    const Clock::time_point initialised = Clock::now();
    int status = 1;
    try {
        status = Measure(started, initialised, rounds, framesPerBlock, keepUpSeconds);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
    }
    Application->Shutdown();
    return status;
}
