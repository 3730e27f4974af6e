// What do the panel's bitmap services cost? LoadBMPTexture on a 2048 × 2048 24-bit file, against
// a plain decode of the same file by the toolkit's image reader into an RGB buffer; and
// SaveOpenGLPanelToFile of a 1280 × 720 panel (repaint, read-back through the X server, BMP
// encoding, file write) against a bare XGetImage of a window of that size. One run, interleaved.
// Usage: bench_bitmap [rounds] [loads per block] [saves per block]   (on an X display)
#include "bench/SideBySide.h"
#include "glpanel/OpenGLPanel.h"
#include "platform/wintypes/Records.h"

#include <GL/gl.h>
#include <QImage>
#include <QImageReader>
#include <QTest>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

namespace {

constexpr int kTextureSide = 2048;
constexpr int kPanelWidth = 1280;
constexpr int kPanelHeight = 720;

// A 24-bit picture with every row different, written by the class library's bitmap.
void WriteTextureFile(const std::string& path)
{
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetWidth(kTextureSide);
    bitmap.SetHeight(kTextureSide);
    for (int y = 0; y < kTextureSide; ++y) {
        std::uint32_t* row = bitmap.ScanLine(y);
        for (int x = 0; x < kTextureSide; ++x) {
            row[x] = 0xFF000000u |
                     static_cast<std::uint32_t>((x & 0xFF) << 16 | (y & 0xFF) << 8 | ((x ^ y) & 0xFF));
        }
    }
    bitmap.SaveToFile(path.c_str());
}

class ClearOnly : public TObject {
public:
    void Paint(TObject*)
    {
        glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
};

int MeasureLoads(int rounds, int perBlock, const std::string& path)
{
    TOpenGLPanel panel(nullptr);
    volatile unsigned checksum = 0;
    SideBySide bench;
    bench.Add("LoadBMPTexture, RGB", [&] {
        std::unique_ptr<BMPTexture> texture(panel.LoadBMPTexture(path.c_str(), false));
        checksum = checksum + texture->Data[0];
    });
    bench.Add("toolkit's reader into an RGB buffer", [&] {
        QImageReader reader(QString::fromStdString(path), "bmp");
        const QImage rgb = reader.read().convertToFormat(QImage::Format_RGB888);
        checksum = checksum + rgb.constBits()[0];
    });
    bench.Run(rounds, perBlock);
    bench.Print("2048 x 2048 24-bit BMP to texture bytes", 1);
    const double ratio = bench.RoundRatio(0, 1);
    std::printf("LoadBMPTexture / toolkit's reader: %.3f (per-round median; goal <= 1.10: %s)\n", ratio,
                ratio <= 1.10 ? "met" : "NOT met");
    return 0;
}

int MeasureSaves(int rounds, int perBlock, const std::string& path)
{
    auto* form = new TForm(nullptr);
    form->SetBounds(0, 0, kPanelWidth, kPanelHeight);
    form->SetCaption("bitmap bench: panel");
    ClearOnly handlers;
    auto* panel = new TOpenGLPanel(form);
    panel->SetAlign(alClient);
    panel->SetParent(form);
    panel->OnPaint = TNotifyEvent(&handlers, &ClearOnly::Paint);
    form->Show();
    if (!QTest::qWaitForWindowExposed(form->Widget())) {
        std::fprintf(stderr, "the panel's window did not come up\n");
        delete form;
        return 1;
    }
    QTest::qWait(200);
    std::printf("panel %d x %d\n", panel->Width(), panel->Height());
    Display* display = XOpenDisplay(nullptr);
    const Window window = panel->Handle()->glWindow;
    SideBySide bench;
    bench.Add("SaveOpenGLPanelToFile", [&] { panel->SaveOpenGLPanelToFile(path.c_str()); });
    bench.Add("bare XGetImage of the window", [&] {
        XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(panel->Width()),
                                  static_cast<unsigned>(panel->Height()), AllPlanes, ZPixmap);
        if (image != nullptr) {
            XDestroyImage(image);
        }
    });
    bench.Run(rounds, perBlock);
    bench.Print("1280 x 720 snapshot", 1);
    std::printf("SaveOpenGLPanelToFile / bare XGetImage: %.3f (per-round median)\n", bench.RoundRatio(0, 1));
    XCloseDisplay(display);
    delete form;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 10;
    const int loadsPerBlock = argc > 2 ? std::atoi(argv[2]) : 3;
    const int savesPerBlock = argc > 3 ? std::atoi(argv[3]) : 10;
    Application->Initialize();
    const std::string dir = "/tmp/bench-bitmap-" + std::to_string(::getpid());
    const std::string texture = dir + "-texture.bmp";
    const std::string snapshot = dir + "-snapshot.bmp";
    int status = 1;
    try {
        WriteTextureFile(texture);
        status = MeasureLoads(rounds, loadsPerBlock, texture);
        if (status == 0) {
            status = MeasureSaves(rounds, savesPerBlock, snapshot);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
    }
    std::remove(texture.c_str());
    std::remove(snapshot.c_str());
    Application->Shutdown();
    return status;
}
