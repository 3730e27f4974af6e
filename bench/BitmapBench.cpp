// What do the panel's bitmap services cost? LoadBMPTexture on a 2048 × 2048 24-bit file, against
// a plain decode of the same file by the toolkit's image reader into an RGB buffer; and
// SaveOpenGLPanelToFile of a 1280 × 720 panel (repaint, read-back through the X server, BMP
// encoding, file write) against a bare XGetImage of a window of that size. One run, interleaved;
// the snapshot's parts and a bare shared-memory read are timed beside it to tell where it goes.
// Usage: bench_bitmap [rounds] [loads per block] [saves per block]   (on an X display)
#include "bench/SideBySide.h"
#include "glpanel/OpenGLPanel.h"
#include "platform/wintypes/Records.h"

#include <GL/gl.h>
#include <QImage>
#include <QImageReader>
#include <QTest>
// GLX after the toolkit: its X headers define names that Qt's use.
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <fcntl.h>
#include <sys/ipc.h>
#include <sys/shm.h>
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
    void Init(TObject*) { glxContext = glXGetCurrentContext(); }
    void Paint(TObject*)
    {
        glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    GLXContext glxContext = nullptr;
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

// A bare MIT-SHM read of a window: a segment the server writes the pixels into, attached on the
// server's side once (or for every read), as a program that reads a window often would do it.
class BareSharedMemoryRead {
public:
    BareSharedMemoryRead(Display* display, Window window, int width, int height)
        : display_(display), window_(window)
    {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display, window, &attributes);
        image_ =
            XShmCreateImage(display, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap,
                            nullptr, &segment_, static_cast<unsigned>(width), static_cast<unsigned>(height));
        bytes_ = static_cast<std::size_t>(image_->bytes_per_line) * static_cast<std::size_t>(height);
    }
    ~BareSharedMemoryRead()
    {
        Detach();
        image_->data = nullptr;   // the segment's
        image_->obdata = nullptr; // segment_, which XDestroyImage would free
        XDestroyImage(image_);
    }
    BareSharedMemoryRead(const BareSharedMemoryRead&) = delete;
    BareSharedMemoryRead& operator=(const BareSharedMemoryRead&) = delete;

    bool Attach()
    {
        segment_.shmid = shmget(IPC_PRIVATE, bytes_, IPC_CREAT | 0600);
        if (segment_.shmid < 0) {
            return false;
        }
        segment_.shmaddr = image_->data = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
        segment_.readOnly = False;
        const bool attached = XShmAttach(display_, &segment_) != 0;
        XSync(display_, False);
        shmctl(segment_.shmid, IPC_RMID, nullptr);
        attached_ = attached;
        return attached;
    }
    void Detach()
    {
        if (attached_) {
            XShmDetach(display_, &segment_);
            XSync(display_, False);
            shmdt(segment_.shmaddr);
            attached_ = false;
        }
    }
    void Read() { XShmGetImage(display_, window_, image_, 0, 0, AllPlanes); }
    const char* Bytes() const { return image_->data; }
    std::size_t Size() const { return bytes_; }

private:
    Display* display_;
    Window window_;
    XShmSegmentInfo segment_{};
    XImage* image_ = nullptr;
    std::size_t bytes_ = 0;
    bool attached_ = false;
};

int MeasureSaves(int rounds, int perBlock, const std::string& path)
{
    auto* form = new TForm(nullptr);
    form->SetBounds(0, 0, kPanelWidth, kPanelHeight);
    form->SetCaption("bitmap bench: panel");
    ClearOnly handlers;
    auto* panel = new TOpenGLPanel(form);
    panel->SetAlign(alClient);
    panel->SetParent(form);
    panel->OnInit = TNotifyEvent(&handlers, &ClearOnly::Init);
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
    const bool shm = XShmQueryExtension(display) != 0;
    BareSharedMemoryRead kept(display, window, panel->Width(), panel->Height());
    BareSharedMemoryRead madeEachTime(display, window, panel->Width(), panel->Height());
    const bool attached = shm && kept.Attach();
    const TRect client = Rect(0, 0, panel->Width(), panel->Height());
    const auto readBack = [&](TBitmap& bitmap) {
        bitmap.SetWidth(panel->Width());
        bitmap.SetHeight(panel->Height());
        bitmap.Canvas()->CopyRect(client, panel->Canvas(), client);
    };
    TBitmap captured;
    readBack(captured);
    SideBySide bench;
    bench.Add("SaveOpenGLPanelToFile", [&] { panel->SaveOpenGLPanelToFile(path.c_str()); });
    bench.Add("bare XGetImage of the window", [&] {
        XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(panel->Width()),
                                  static_cast<unsigned>(panel->Height()), AllPlanes, ZPixmap);
        if (image != nullptr) {
            XDestroyImage(image);
        }
    });
    if (attached) {
        bench.Add("bare XShmGetImage, segment kept", [&] { kept.Read(); });
        bench.Add("bare XShmGetImage, segment made each time", [&] {
            if (madeEachTime.Attach()) {
                madeEachTime.Read();
            }
            madeEachTime.Detach();
        });
    }
    // The least a snapshot can cost here: its three steps in bare calls on the panel's own window,
    // connection and context (clear and swap, one shared-memory read of the window into a segment
    // kept, the file truncated and the same number of bytes written from the segment), without the
    // bitmap between them or the BMP encoding.
    _XDisplay* panelDisplay = panel->Handle()->display;
    int floor = -1;
    if (attached && handlers.glxContext != nullptr) {
        floor = 4;
        bench.Add("bare floor: swap, XShmGetImage, file written", [&] {
            glXMakeContextCurrent(panelDisplay, window, window, handlers.glxContext);
            glClear(GL_COLOR_BUFFER_BIT);
            glXSwapBuffers(panelDisplay, window);
            glXMakeContextCurrent(panelDisplay, None, None, nullptr);
            XSync(panelDisplay, False);
            kept.Read();
            const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (file >= 0) {
                constexpr std::size_t kHeaderBytes = 54; // BITMAPFILEHEADER and BITMAPINFOHEADER
                const std::string header(kHeaderBytes, '\0');
                bool written =
                    write(file, header.data(), header.size()) == static_cast<ssize_t>(header.size());
                for (std::size_t done = 0; written && done < kept.Size();) {
                    const ssize_t wrote = write(file, kept.Bytes() + done, kept.Size() - done);
                    written = wrote > 0;
                    done += written ? static_cast<std::size_t>(wrote) : 0;
                }
                close(file);
            }
        });
    }
    // The snapshot's parts: the repaint, the read-back into a new bitmap, and the file written
    // from a bitmap already read, to the file system and to /dev/null, which takes the bytes as
    // they come: the difference is the file system's.
    bench.Add("part: the panel's repaint", [&] { panel->Paint(); });
    bench.Add("part: read-back into a new bitmap", [&] {
        TBitmap bitmap;
        readBack(bitmap);
    });
    bench.Add("part: SaveToFile of a captured bitmap", [&] { captured.SaveToFile(path.c_str()); });
    bench.Add("part: the same to /dev/null (the encoding)", [&] { captured.SaveToFile("/dev/null"); });
    bench.Run(rounds, perBlock);
    bench.Print("1280 x 720 snapshot", 1);
    std::printf("MIT-SHM: %s\n", attached ? "offered and attached"
                                 : shm    ? "offered, refused"
                                          : "not offered");
    std::printf("SaveOpenGLPanelToFile / bare XGetImage: %.3f (per-round median; goal <= 1.30: %s)\n",
                bench.RoundRatio(0, 1), bench.RoundRatio(0, 1) <= 1.30 ? "met" : "NOT met");
    if (floor >= 0) {
        std::printf("bare floor / bare XGetImage: %.3f; SaveOpenGLPanelToFile / bare floor: %.3f (per-round "
                    "medians)\n",
                    bench.RoundRatio(floor, 1), bench.RoundRatio(0, floor));
    }
    kept.Detach();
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
