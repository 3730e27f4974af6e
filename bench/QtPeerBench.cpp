// How does the panel compare with what a Qt programmer would use instead, Qt's own QOpenGLWidget?
// Three figures, each side by side in one run:
//  - a frame of the boat's scene at 496 x 524: the panel's repaint (DrawFrame and glFinish in
//    OnPaint, swap) against a QOpenGLWidget of the same size drawing the same scene in paintGL;
//  - a frame that only clears, the host's own cost: the panel's Paint against the widget's;
//  - a snapshot at 1280 x 720 of a view that only clears: SaveOpenGLPanelToFile against the widget's
//    grabFramebuffer and QImage::save as BMP, both into /tmp.
// The widget is driven the toolkit's way: update(), then the event loop until Qt has drawn it
// (paintGL into the widget's framebuffer object), composed it into its window and swapped, which Qt
// signals with frameSwapped. Every frame of both sides ends with a round trip on the X connection it
// drew on (the panel's is the window layer's own, the widget's is Qt's), so each side pays for its
// own frame and none spills into the other's. Both scene pictures are compared pixel by pixel.
// Usage: bench_qt_peer [rounds] [frames per block] [snapshots per block]
//   (run in assets/, where the textures are, on an X display wide enough for two 1280 x 720 windows
//   side by side, e.g. 2700 x 1024)
#include "bench/BackBufferPicture.h"
#include "bench/BareGlxWindow.h"
#include "bench/SideBySide.h"
#include "bench/StartScene.h"
#include "glpanel/OpenGLPanel.h"
#include "platform/wintypes/Records.h"
#include "scene/Scene.h"

#include <GL/gl.h>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QRect>
#include <QSurfaceFormat>
#include <QTest>
#include <QWidget>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kFrameWidth = 496;
constexpr int kFrameHeight = 524;
constexpr int kSnapshotWidth = 1280;
constexpr int kSnapshotHeight = 720;
constexpr GLbitfield kClear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;

// What both sides draw in a frame: the boat's scene, a plain clear (as bench_paint_cycle), or a clear
// to a colour (as bench_bitmap's snapshot), so that both files can be checked to hold it.
enum class Drawing { Scene, Clear, ClearToColour };

// Both sides' frame: the same GL calls for the same drawing.
void DrawWith(Drawing drawing, StartScene& scene)
{
    switch (drawing) {
    case Drawing::Scene:
        scene.Draw();
        glFinish();
        break;
    case Drawing::Clear:
        glClear(kClear);
        break;
    case Drawing::ClearToColour:
        glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        break;
    }
}

// The panel's handlers: the scene's set-up once per context, then the frame of the present drawing.
class PanelSide : public TObject {
public:
    PanelSide(TOpenGLPanel* panel, Drawing drawing) : panel(panel), drawing(drawing) {}
    void Init(TObject*)
    {
        if (drawing == Drawing::Scene) {
            SetUpView(panel->Width(), panel->Height());
        }
        bits = CurrentBufferBits();
        initialised = true;
    }
    void Paint(TObject*)
    {
        DrawWith(drawing, scene);
        if (capture) {
            pixels = ReadBackBuffer();
            capture = false;
        }
        ++paints;
    }

    TOpenGLPanel* panel;
    Drawing drawing;
    StartScene scene;
    GlBufferBits bits;
    bool initialised = false;
    bool capture = false;
    long paints = 0;
    std::vector<unsigned char> pixels;
};

// Qt's own OpenGL widget with the same set-up and frames, counting the frames Qt composed and swapped.
class QtPeerWidget : public QOpenGLWidget {
public:
    QtPeerWidget(Drawing drawing, QWidget* parent) : QOpenGLWidget(parent), drawing(drawing)
    {
        connect(this, &QOpenGLWidget::frameSwapped, this, [this] { ++swaps; });
    }

    Drawing drawing;
    StartScene scene;
    GlBufferBits bits; // of the framebuffer object paintGL draws into
    bool initialised = false;
    long paints = 0;
    long swaps = 0;
    std::string context; // what Qt's context is, as GL and Qt tell it

protected:
    void initializeGL() override
    {
        if (drawing == Drawing::Scene) {
            SetUpView(width() * devicePixelRatio(), height() * devicePixelRatio());
        }
        const QSurfaceFormat format = QOpenGLContext::currentContext()->format();
        const bool glx = QOpenGLContext::currentContext()->nativeInterface<QNativeInterface::QGLXContext>();
        context = std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + ", " +
                  (format.profile() == QSurfaceFormat::CompatibilityProfile ? "compatibility"
                   : format.profile() == QSurfaceFormat::CoreProfile        ? "core"
                                                                            : "no") +
                  " profile, " + (glx ? "GLX" : "not GLX") + ", swap interval " +
                  std::to_string(format.swapInterval());
        initialised = true;
    }
    void paintGL() override
    {
        if (paints == 0) {
            bits = CurrentBufferBits();
        }
        DrawWith(drawing, scene);
        ++paints;
    }
};

// The widget's top-level window, placed at (x, y) with the widget filling it.
struct QtPeerWindow {
    QtPeerWindow(int x, int y, int width, int height, Drawing drawing, const char* title)
    {
        window.setWindowTitle(title);
        window.setGeometry(x, y, width, height);
        widget = new QtPeerWidget(drawing, &window);
        widget->setGeometry(0, 0, width, height);
        window.show();
    }
    QRect OnScreen() const { return {widget->mapToGlobal(QPoint(0, 0)), widget->size()}; }

    QWidget window;
    QtPeerWidget* widget = nullptr;
};

// Qt's X connection, on which its GLX contexts draw and swap.
_XDisplay* QtDisplay()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->display();
}

// One frame the toolkit's way: update(), the event loop until Qt has swapped it, then a round trip.
void QtFrame(QtPeerWidget* widget, _XDisplay* display)
{
    const long before = widget->swaps;
    widget->update();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (widget->swaps == before) {
        QCoreApplication::processEvents();
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("QOpenGLWidget: no frame swapped within 5 s of update()");
        }
    }
    WaitForServer(display);
}

// A form with a panel filling it, at (0, 0), its handlers the given side.
struct PanelWindow {
    PanelWindow(int width, int height, Drawing drawing, const char* caption)
        : form(new TForm(nullptr)), panel(new TOpenGLPanel(form)), handlers(panel, drawing)
    {
        form->SetBounds(0, 0, width, height);
        form->SetCaption(caption);
        panel->SetAlign(alClient);
        panel->SetParent(form);
        panel->OnInit = TNotifyEvent(&handlers, &PanelSide::Init);
        panel->OnPaint = TNotifyEvent(&handlers, &PanelSide::Paint);
        form->Show();
    }
    ~PanelWindow() { delete form; }
    PanelWindow(const PanelWindow&) = delete;
    PanelWindow& operator=(const PanelWindow&) = delete;
    QRect OnScreen() const { return {panel->Widget()->mapToGlobal(QPoint(0, 0)), panel->Widget()->size()}; }

    TForm* form;
    TOpenGLPanel* panel;
    PanelSide handlers;
};

// Shows both windows and waits for both contexts; prints where they are and whether they overlap.
bool BothUp(PanelWindow& panel, QtPeerWindow& peer)
{
    if (!QTest::qWaitForWindowExposed(panel.form->Widget()) || !QTest::qWaitForWindowExposed(&peer.window)) {
        std::fprintf(stderr, "a window did not come up\n");
        return false;
    }
    QTest::qWait(200);
    if (!panel.handlers.initialised || !peer.widget->initialised) {
        std::fprintf(stderr, "a GL context did not come up (panel %d, QOpenGLWidget %d)\n",
                     panel.handlers.initialised, peer.widget->initialised);
        return false;
    }
    const QRect a = panel.OnScreen(), b = peer.OnScreen();
    const bool overlap = panel.form->Widget()->frameGeometry().intersects(peer.window.frameGeometry());
    std::printf("panel %d x %d at (%d, %d), QOpenGLWidget %d x %d at (%d, %d)%s\n", a.width(), a.height(),
                a.x(), a.y(), b.width(), b.height(), b.x(), b.y(),
                overlap ? " OVERLAPPING: figures unfair" : "");
    return true;
}

// A QImage as ReadBackBuffer gives a picture: RGB rows, the bottom row first.
std::vector<unsigned char> BottomUpRgb(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const auto rowBytes = static_cast<std::size_t>(rgb.width()) * 3;
    std::vector<unsigned char> pixels;
    pixels.reserve(rowBytes * static_cast<std::size_t>(rgb.height()));
    for (int y = rgb.height() - 1; y >= 0; --y) {
        pixels.insert(pixels.end(), rgb.constScanLine(y), rgb.constScanLine(y) + rowBytes);
    }
    return pixels;
}

void WarnOfMissedFrames(const char* side, long asked, long drawn)
{
    if (drawn < asked) {
        std::printf("WARNING: %s: %ld frames asked, %ld drawn\n", side, asked, drawn);
    }
}

// The scene's frame and the clear-only frame, on one panel and one widget of 496 x 524.
int MeasureFrames(int rounds, int framesPerBlock)
{
    PanelWindow panel(kFrameWidth, kFrameHeight, Drawing::Scene, "Qt peer: panel");
    const QRect panelOnScreen = panel.OnScreen();
    QtPeerWindow peer(panelOnScreen.right() + 40, panelOnScreen.top(), panel.panel->Width(),
                      panel.panel->Height(), Drawing::Scene, "Qt peer: QOpenGLWidget");
    if (!BothUp(panel, peer)) {
        return 1;
    }
    std::printf("QOpenGLWidget's context: %s\n", peer.widget->context.c_str());
    const GlBufferBits& a = panel.handlers.bits;
    const GlBufferBits& b = peer.widget->bits;
    std::printf(
        "buffers: panel RGBA %d%d%d%d, depth %d, stencil %d, double-buffered; QOpenGLWidget's framebuffer "
        "object RGBA %d%d%d%d, depth %d, stencil %d\n",
        a.red, a.green, a.blue, a.alpha, a.depth, a.stencil, b.red, b.green, b.blue, b.alpha, b.depth,
        b.stencil);
    // The panel draws on the window layer's own X connection, the widget on Qt's: each round trip is
    // made on its own side's.
    TOpenGLPanel* const glPanel = panel.panel;
    QtPeerWidget* const widget = peer.widget;
    _XDisplay* const panelDisplay = glPanel->Handle()->display;
    _XDisplay* const qtDisplay = QtDisplay();
    const long asked = static_cast<long>(rounds + 1) * framesPerBlock;
    const auto processEvents = [] { Application->ProcessMessages(); };

    long panelBefore = panel.handlers.paints, widgetBefore = widget->paints;
    SideBySide scene;
    scene.Add("panel: repaint (DrawFrame, glFinish), swap", [glPanel, panelDisplay] {
        glPanel->Repaint();
        WaitForServer(panelDisplay);
    });
    scene.Add("QOpenGLWidget: update, paintGL (same), compose, swap",
              [widget, qtDisplay] { QtFrame(widget, qtDisplay); });
    scene.Run(rounds, framesPerBlock, processEvents);
    WarnOfMissedFrames("panel", asked, panel.handlers.paints - panelBefore);
    WarnOfMissedFrames("QOpenGLWidget", asked, widget->paints - widgetBefore);

    // Both sides must have drawn the same picture; the flag flips every frame, so both are set to
    // the same side first. grabFramebuffer draws a frame of its own (paintGL) and reads it back.
    panel.handlers.scene.flagAngle = widget->scene.flagAngle;
    panel.handlers.capture = true;
    glPanel->Repaint();
    const std::vector<unsigned char> widgetPixels = BottomUpRgb(widget->grabFramebuffer());
    std::printf("same picture on both sides: %.2f %% of the pixels differ\n",
                100 * DifferingShare(panel.handlers.pixels, widgetPixels));

    panel.handlers.drawing = Drawing::Clear;
    widget->drawing = Drawing::Clear;
    panelBefore = panel.handlers.paints;
    widgetBefore = widget->paints;
    SideBySide clear;
    clear.Add("panel Paint: current, clear, swap, release", [glPanel, panelDisplay] {
        glPanel->Paint();
        WaitForServer(panelDisplay);
    });
    clear.Add("QOpenGLWidget: update, paintGL (clear), compose, swap",
              [widget, qtDisplay] { QtFrame(widget, qtDisplay); });
    clear.Run(rounds, framesPerBlock, processEvents);
    WarnOfMissedFrames("panel", asked, panel.handlers.paints - panelBefore);
    WarnOfMissedFrames("QOpenGLWidget", asked, widget->paints - widgetBefore);

    std::printf("\n");
    scene.Print("scene frame at 496 x 524", 1);
    const double sceneRatio = scene.RoundRatio(0, 1);
    std::printf("panel / QOpenGLWidget, scene frame: %.3f (per-round median; goal <= 1.00: %s)\n", sceneRatio,
                sceneRatio <= 1.0 ? "met" : "NOT met");
    clear.Print("clear-only frame at 496 x 524", 1);
    const double clearRatio = clear.RoundRatio(0, 1);
    std::printf("panel / QOpenGLWidget, clear-only frame: %.3f (per-round median; goal <= 1.00: %s)\n",
                clearRatio, clearRatio <= 1.0 ? "met" : "NOT met");
    return 0;
}

// A saved BMP file: its size, its bits a pixel (from its header: Qt reads every depth into 32 bits)
// and the colour at its middle, as #rrggbb.
std::string Describe(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    const QByteArray header = file.open(QIODevice::ReadOnly) ? file.read(30) : QByteArray();
    const int bits = header.size() == 30 ? static_cast<unsigned char>(header[28]) : 0;
    const QImage image(QString::fromStdString(path));
    const std::string middle =
        image.isNull() ? "unreadable"
                       : image.pixelColor(image.width() / 2, image.height() / 2).name().toStdString();
    char text[96];
    std::snprintf(text, sizeof text, "%d x %d, %d bits a pixel, %lld bytes, middle %s", image.width(),
                  image.height(), bits, static_cast<long long>(file.size()), middle.c_str());
    return text;
}

// A snapshot of a view that only clears, written as BMP into /tmp by each side.
int MeasureSnapshots(int rounds, int perBlock)
{
    PanelWindow panel(kSnapshotWidth, kSnapshotHeight, Drawing::ClearToColour, "Qt peer: panel snapshot");
    const QRect panelOnScreen = panel.OnScreen();
    QtPeerWindow peer(panelOnScreen.right() + 40, panelOnScreen.top(), panel.panel->Width(),
                      panel.panel->Height(), Drawing::ClearToColour, "Qt peer: QOpenGLWidget snapshot");
    if (!BothUp(panel, peer)) {
        return 1;
    }
    const std::string stem = "/tmp/bench-qt-peer-" + std::to_string(::getpid());
    const std::string panelFile = stem + "-panel.bmp";
    const std::string widgetFile = stem + "-widget.bmp";
    const QString widgetPath = QString::fromStdString(widgetFile);
    TOpenGLPanel* const glPanel = panel.panel;
    QtPeerWidget* const widget = peer.widget;
    bool saved = true;
    const long panelBefore = panel.handlers.paints, widgetBefore = widget->paints;
    SideBySide snapshot;
    snapshot.Add("panel: SaveOpenGLPanelToFile", [&] { glPanel->SaveOpenGLPanelToFile(panelFile.c_str()); });
    snapshot.Add("QOpenGLWidget: grabFramebuffer, QImage::save BMP",
                 [&] { saved = widget->grabFramebuffer().save(widgetPath, "BMP") && saved; });
    snapshot.Run(rounds, perBlock, [] { Application->ProcessMessages(); });
    // Each side draws the view once for each snapshot (SaveOpenGLPanelToFile repaints the panel,
    // grabFramebuffer calls paintGL), so both pay the same frame.
    const double snapshots = static_cast<double>(rounds + 1) * perBlock;
    std::printf("frames drawn per snapshot: panel %.2f, QOpenGLWidget %.2f\n",
                static_cast<double>(panel.handlers.paints - panelBefore) / snapshots,
                static_cast<double>(widget->paints - widgetBefore) / snapshots);
    std::printf("files: panel's %s; QOpenGLWidget's %s%s\n", Describe(panelFile).c_str(),
                Describe(widgetFile).c_str(), saved ? "" : " (QImage::save FAILED)");
    std::remove(panelFile.c_str());
    std::remove(widgetFile.c_str());

    std::printf("\n");
    snapshot.Print("snapshot at 1280 x 720", 1);
    const double ratio = snapshot.RoundRatio(0, 1);
    std::printf("panel / QOpenGLWidget, snapshot: %.3f (per-round median; goal <= 1.00: %s)\n", ratio,
                ratio <= 1.0 ? "met" : "NOT met");
    return saved ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 30;
    const int framesPerBlock = argc > 2 ? std::atoi(argv[2]) : 20;
    const int snapshotsPerBlock = argc > 3 ? std::atoi(argv[3]) : 5;
    // Before the application exists: Qt's default format for the widget's context and its window's,
    // what Mesa gives by default (a compatibility context, which the scene's OpenGL 1.1 needs) with a
    // depth buffer and no wait for the display's refresh at a swap.
    QSurfaceFormat format;
    format.setDepthBufferSize(24);
    format.setSwapInterval(0);
    QSurfaceFormat::setDefaultFormat(format);
    Application->Initialize();
    int status = 1;
    try {
        status = MeasureFrames(rounds, framesPerBlock);
        if (status == 0) {
            status = MeasureSnapshots(rounds, snapshotsPerBlock);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
    }
    Application->Shutdown();
    return status;
}
