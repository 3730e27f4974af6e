// The layer's own X connection: opened on first need with a few attempts (a busy server refuses
// a connection now and then), the GLX error base asked once, the FBConfig tables kept per screen
// until the connection closes.
#include "platform/x11/XConnection.h"

#include "platform/x11/XErrorTrap.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

#include <chrono>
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
    for (int attempt = 0; attempt < 20 && display_ == nullptr; ++attempt) {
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
    std::lock_guard lock(mutex_);
    if (display_ == nullptr) {
        return {};
    }
    auto found = pixelFormats_.find(screen);
    if (found == pixelFormats_.end()) {
        found = pixelFormats_.emplace(screen, QueryGlxPixelFormats(display_, screen)).first;
    }
    return found->second;
}

void XConnection::Close()
{
    std::lock_guard lock(mutex_);
    if (display_ == nullptr) {
        return;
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
