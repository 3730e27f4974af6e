// What does a frame of the panel cost as a native Wayland client, beside a bare EGL client drawing
// the same scene? A panel (EGL on Wayland: its EGL window surface on the toolkit's subsurface of its
// native window) draws the boat's scene through scene/Scene.h on each repaint (DrawFrame, glFinish,
// swap), against a bare EGL loop that calls the same scene functions in a subsurface of its own
// (BareEglSubsurface) on the same EGL configuration. Both are subsurfaces of one top-level window,
// side by side, so that they cannot overlap: a Wayland client cannot place its top-level windows.
// Every frame ends with a round trip to the compositor, so that each side pays for its own commit.
// Both make the buffer's alpha opaque before the swap, without which the compositor does not show
// the picture as drawn; a third side, the bare loop without it, tells what that costs. Both pictures
// are compared pixel by pixel, and each side's frame callback says the compositor shows it. One run,
// interleaved.
// Usage: bench_wayland_frame [rounds] [frames per block]
//   (run in assets/, where the textures are, as a native Wayland client: see bench/README.md)
#include "bench/BackBufferPicture.h"
#include "bench/BareEglSubsurface.h"
#include "bench/CompositorQueue.h"
#include "bench/SideBySide.h"
#include "bench/StartScene.h"
#include "glpanel/OpenGLPanel.h"
#include "platform/wintypes/Records.h"
#include "scene/Scene.h"

#include <EGL/egl.h>
#include <GL/gl.h>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <vector>

namespace {

constexpr int kWidth = 496;
constexpr int kHeight = 524;
constexpr int kGap = 40;

// The panel's handlers: the scene's set-up once per context, a frame finished before its swap.
class ScenePanel : public TObject {
public:
    explicit ScenePanel(TOpenGLPanel* panel) : panel(panel) {}
    void Init(TObject*)
    {
        SetUpView(panel->Width(), panel->Height());
        eglQueryContext(eglGetCurrentDisplay(), eglGetCurrentContext(), EGL_CONFIG_ID, &configId);
        renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        initialised = true;
    }
    void Paint(TObject*)
    {
        ++paints;
        scene.Draw();
        glFinish();
        if (capture) {
            pixels = ReadBackBuffer();
            capture = false;
        }
    }

    TOpenGLPanel* panel;
    StartScene scene;
    EGLint configId = 0;
    const char* renderer = "";
    bool initialised = false;
    bool capture = false;
    long paints = 0;
    std::vector<unsigned char> pixels;
};

// What any client must do here for its picture to be shown as drawn: Mesa's software rasteriser
// hands the compositor the alpha the scene left in the buffer (in the unused byte of a buffer
// without alpha too), and weston shows a sky of washed-out yellows. The panel does the same before
// its swap (its window system's MakeBackBufferOpaque): colour writes off, the alpha cleared to 1.
void MakeAlphaOpaque()
{
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    glClearColor(0, 0, 0, 1); // the scene clears with OpenGL's default colour, (0, 0, 0, 0)
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0, 0, 0, 0);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void PrintConfig(EGLint configId)
{
    EGLDisplay egl = eglGetCurrentDisplay();
    const EGLint wanted[] = {EGL_CONFIG_ID, configId, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    eglChooseConfig(egl, wanted, &config, 1, &count);
    const auto value = [&](EGLint attribute) {
        EGLint v = 0;
        eglGetConfigAttrib(egl, config, attribute, &v);
        return v;
    };
    std::printf("EGL configuration %d on both sides: RGBA %d%d%d%d, depth %d, stencil %d, samples %d\n",
                configId, value(EGL_RED_SIZE), value(EGL_GREEN_SIZE), value(EGL_BLUE_SIZE),
                value(EGL_ALPHA_SIZE), value(EGL_DEPTH_SIZE), value(EGL_STENCIL_SIZE), value(EGL_SAMPLES));
}

int Measure(int rounds, int framesPerBlock)
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        std::fprintf(stderr, "the toolkit runs on %s: run this as a native Wayland client\n",
                     qPrintable(QGuiApplication::platformName()));
        return 1;
    }
    auto* form = new TForm(nullptr);
    form->SetBounds(0, 0, 2 * kWidth + kGap, kHeight);
    form->SetCaption("Wayland frame: panel and bare EGL");
    auto* panel = new TOpenGLPanel(form);
    ScenePanel handlers(panel);
    panel->SetBounds(0, 0, kWidth, kHeight);
    panel->OnInit = TNotifyEvent(&handlers, &ScenePanel::Init);
    panel->OnPaint = TNotifyEvent(&handlers, &ScenePanel::Paint);
    panel->SetParent(form);
    form->Show();
    if (!QTest::qWaitForWindowExposed(form->Widget()) || !QTest::qWaitForWindowExposed(panel->Widget()) ||
        !handlers.initialised) {
        std::fprintf(stderr, "the panel's window or context did not come up\n");
        delete form;
        return 1;
    }
    QTest::qWait(200);

    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* display = static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
    auto* topLevel =
        static_cast<wl_surface*>(native->nativeResourceForWindow("surface", form->Widget()->windowHandle()));
    auto* panelSurface = static_cast<wl_surface*>(panel->Handle()->surface);
    if (display == nullptr || topLevel == nullptr || panelSurface == nullptr) {
        std::fprintf(stderr, "the toolkit gave no Wayland display or surfaces\n");
        delete form;
        return 1;
    }
    CompositorQueue compositor(display);

    // The bare window beside the panel, on the same top-level surface (its window decorations are
    // off, so the surface's coordinates are the form's).
    const int width = panel->Width(), height = panel->Height();
    const QPoint panelAt = panel->Widget()->mapTo(form->Widget(), QPoint(0, 0));
    const QPoint bareAt(panelAt.x() + width + kGap, panelAt.y());
    BareEglSubsurface bare(compositor, topLevel, bareAt.x(), bareAt.y(), width, height, handlers.configId);
    StartScene bareScene;
    bare.MakeCurrent();
    SetUpView(bare.Width(), bare.Height());
    PrintConfig(handlers.configId);
    std::printf("renderer: %s\n", handlers.renderer);
    bareScene.Draw();
    glFinish();
    MakeAlphaOpaque();
    bare.Swap();
    bare.Release();
    const QRect panelRect(panelAt, QSize(width, height));
    const QRect bareRect(bareAt, QSize(bare.Width(), bare.Height()));
    std::printf("panel %d x %d at (%d, %d), bare subsurface %d x %d at (%d, %d) of the same top-level%s\n",
                width, height, panelAt.x(), panelAt.y(), bare.Width(), bare.Height(), bareAt.x(), bareAt.y(),
                panelRect.intersects(bareRect) ? " OVERLAPPING: figures unfair" : "");

    // A surface the compositor does not show costs it nothing: both must be on its output, each
    // frame callback answered after a frame of its own.
    compositor.AskFrameShown(panelSurface);
    panel->Repaint();
    const bool panelShown = compositor.WaitFrameShown(2000);
    compositor.AskFrameShown(bare.Surface());
    bare.MakeCurrent();
    bareScene.Draw();
    MakeAlphaOpaque();
    bare.Swap();
    bare.Release();
    const bool bareShown = compositor.WaitFrameShown(2000);
    std::printf("shown by the compositor: panel %s, bare %s%s\n", panelShown ? "yes" : "no",
                bareShown ? "yes" : "no", panelShown && bareShown ? "" : " (NOT SHOWN: figures unfair)");

    SideBySide bench;
    bench.Add("panel: repaint, glFinish, swap", [panel, &compositor] {
        panel->Repaint();
        compositor.RoundTrip();
    });
    const auto bareFrame = [&](bool opaque) {
        bare.MakeCurrent();
        bareScene.Draw();
        glFinish();
        if (opaque) {
            MakeAlphaOpaque();
        }
        bare.Swap();
        compositor.RoundTrip();
    };
    bench.Add(
        "bare EGL: same GL calls, opaque alpha, swap", [&] { bareFrame(true); }, [&bare] { bare.Release(); });
    bench.Add(
        "bare EGL, alpha left as drawn", [&] { bareFrame(false); }, [&bare] { bare.Release(); });
    bench.Run(rounds, framesPerBlock, [] { Application->ProcessMessages(); });

    // Both sides must have drawn the same picture; the flag flips every frame, so both are set to
    // the same side first.
    handlers.scene.flagAngle = bareScene.flagAngle;
    handlers.capture = true;
    panel->Repaint();
    bare.MakeCurrent();
    bareScene.Draw();
    const std::vector<unsigned char> barePixels = ReadBackBuffer();
    MakeAlphaOpaque();
    bare.Swap();
    bare.Release();
    std::printf("same picture on both sides: %.2f %% of the pixels differ\n",
                100 * DifferingShare(handlers.pixels, barePixels));

    bench.Print("frame as a native Wayland client", 1);
    const double ratio = bench.RoundRatio(0, 1);
    std::printf(
        "panel / bare EGL at %d x %d: %.3f (per-round median; goal <= 1.05: %s); panel's own cost per "
        "frame %.3f ms\n",
        width, height, ratio, ratio <= 1.05 ? "met" : "NOT met", bench.MedianMs(0) - bench.MedianMs(1));
    std::printf(
        "the opaque alpha's own cost: bare with it / bare without it %.3f; panel / bare without it %.3f\n",
        1 / bench.RoundRatio(2, 1), bench.RoundRatio(0, 2));
    delete form;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 40;
    const int framesPerBlock = argc > 2 ? std::atoi(argv[2]) : 20;
    // Without client-side decorations the top-level surface's coordinates are the form's, where
    // the bare subsurface is placed.
    qputenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1");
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
