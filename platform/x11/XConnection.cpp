// The layer's own X connection: opened on first need with a few attempts (a busy server refuses
// a connection now and then), the GLX error base asked once, the FBConfig tables kept per screen
// until the connection closes.
#include "platform/x11/XConnection.h"

#include "platform/x11/XErrorTrap.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace openglpanel::x11 {

namespace {

int QueryGlxErrorBase(Display* display)
{
    int errorBase = 0;
    int eventBase = 0;
    if (!glXQueryExtension(display, &errorBase, &eventBase)) {
        return -1;
    }
    return errorBase;
}

// A program that ends without shutting its application down may end while the GL driver is still
// loading on the preparing thread; as the process ends, libGLX closes the driver's libraries under
// that thread. The end waits for the tables first. (What the driver's own libraries registered to
// run at the end after this was registered runs before it: a program that shuts down first, as
// Run does, waits before anything of the end runs.)
void FinishPreparingAtExit()
{
    XConnection::Process().FinishPreparing();
}

} // namespace

XConnection& XConnection::Process()
{
    // Never destroyed: see the teardown order in the header.
    static auto* connection = new XConnection;
    return *connection;
}

XConnection::~XConnection()
{
    Close();
}

XDisplay* XConnection::Open(const char* name)
{
    std::lock_guard lock(mutex_);
    if (display_ != nullptr) {
        return display_;
    }
    // The display may be used from the thread that prepares the pixel formats as well. Xlib 1.8
    // locks every display by itself; older ones need to be told before the first connection.
    XInitThreads();
    // A busy server may refuse a connection for a moment, so it is asked a few times; with no
    // display named at all there is no server to wait for.
    const char* named = name != nullptr && *name != '\0' ? name : std::getenv("DISPLAY");
    const int attempts = named == nullptr || *named == '\0' ? 1 : 20;
    for (int attempt = 0; attempt < attempts && display_ == nullptr; ++attempt) {
        display_ = XOpenDisplay(name);
        if (display_ == nullptr) {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
    }
    if (display_ != nullptr) {
        InstallXErrorHandler();
        glxErrorBase_ = QueryGlxErrorBase(display_);
    }
    return display_;
}

XDisplay* XConnection::Handle() const
{
    std::lock_guard lock(mutex_);
    return display_;
}

int XConnection::GlxErrorBase() const
{
    std::lock_guard lock(mutex_);
    return glxErrorBase_;
}

std::vector<GlxPixelFormat> XConnection::PixelFormats(int screen)
{
    std::shared_future<std::vector<GlxPixelFormat>> table;
    {
        std::lock_guard lock(mutex_);
        if (display_ == nullptr) {
            return {};
        }
        auto found = pixelFormats_.find(screen);
        if (found == pixelFormats_.end()) {
            std::promise<std::vector<GlxPixelFormat>> asked;
            asked.set_value(QueryGlxPixelFormats(display_, screen));
            found = pixelFormats_.emplace(screen, asked.get_future().share()).first;
        }
        table = found->second;
    }
    // Waited for outside the lock: the display stays usable while the preparing thread works.
    return table.get();
}

void XConnection::PreparePixelFormats(int screen)
{
    std::lock_guard lock(mutex_);
    if (display_ == nullptr || pixelFormats_.contains(screen)) {
        return;
    }
    XDisplay* display = display_;
    pixelFormats_.emplace(screen, std::async(std::launch::async, [display, screen] {
                                      return QueryGlxPixelFormats(display, screen);
                                  }).share());
    static const bool waitedForAtExit = std::atexit(FinishPreparingAtExit) == 0;
    (void)waitedForAtExit;
}

void XConnection::FinishPreparing()
{
    // Bounded: a process ending from an X error handler may hold the display the thread waits for.
    constexpr std::chrono::seconds limit(5);
    std::vector<std::shared_future<std::vector<GlxPixelFormat>>> tables;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [screen, table] : pixelFormats_) {
            tables.push_back(table);
        }
    }
    const auto until = std::chrono::steady_clock::now() + limit;
    for (const auto& table : tables) {
        table.wait_until(until);
    }
}

bool XConnection::PixelFormatsAsked(int screen) const
{
    std::lock_guard lock(mutex_);
    return pixelFormats_.contains(screen);
}

bool XConnection::PixelFormatsReady(int screen) const
{
    std::lock_guard lock(mutex_);
    const auto found = pixelFormats_.find(screen);
    return found != pixelFormats_.end() &&
           found->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void XConnection::Close()
{
    std::lock_guard lock(mutex_);
    if (display_ == nullptr) {
        return;
    }
    // A table still being prepared uses the display until it is done; a caller of PixelFormats
    // may hold it too, so it is waited for here rather than left to the last holder.
    for (auto& [screen, table] : pixelFormats_) {
        table.wait();
    }
    pixelFormats_.clear();
    glxErrorBase_ = -1;
    XCloseDisplay(display_);
    display_ = nullptr;
}

int XConnection::GlxErrorBaseOf(XDisplay* display)
{
    if (display == nullptr) {
        return -1;
    }
    XConnection& process = Process();
    if (display == process.Handle()) {
        return process.GlxErrorBase();
    }
    return QueryGlxErrorBase(display);
}

std::vector<GlxPixelFormat> XConnection::PixelFormatsOf(XDisplay* display, int screen)
{
    if (display == nullptr) {
        return {};
    }
    XConnection& process = Process();
    if (display == process.Handle()) {
        return process.PixelFormats(screen);
    }
    return QueryGlxPixelFormats(display, screen);
}

} // namespace openglpanel::x11
