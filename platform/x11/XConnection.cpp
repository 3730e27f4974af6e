// The layer's own X connection: opened on first need with a few attempts (a busy server refuses
// a connection now and then), closed once the driver's preparation is done with it.
#include "platform/x11/XConnection.h"

#include "platform/x11/DisplayRecord.h"
#include "platform/x11/Testing.h"
#include "platform/x11/XErrorTrap.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <thread>
#include <utility>

namespace openglpanel::x11 {

XConnection& XConnection::Process()
{
    // Never destroyed: see the teardown order in the header.
    static auto* connection = new XConnection;
    return *connection;
}

XConnection::XConnection(std::chrono::milliseconds preparationLimit) : preparation_(preparationLimit) {}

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
        record_ = DisplayRecord::Of(display_);
        record_->GlxErrorBase(); // asked once, now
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
    std::shared_ptr<DisplayRecord> record;
    {
        std::lock_guard lock(mutex_);
        record = record_;
    }
    return record != nullptr ? record->GlxErrorBase() : -1;
}

std::vector<PixelFormatOffer> XConnection::PixelFormats(int screen)
{
    PixelFormatTables::Asking asked;
    XDisplay* display = nullptr;
    {
        // Asked under the lock, so that Close waits for a table this call makes; made and waited
        // for outside it, so that Handle() answers meanwhile on any thread.
        std::lock_guard lock(mutex_);
        if (record_ == nullptr) {
            return {};
        }
        asked = record_->PixelFormats().Ask(screen);
        display = display_;
    }
    return PixelFormatTables::Complete(asked, [&] { return MakePixelFormatTable(display, screen); });
}

void XConnection::PreparePixelFormats(int screen)
{
    std::lock_guard lock(mutex_); // not closed before the preparation has its table to make
    if (record_ != nullptr) {
        preparation_.Start(*record_, screen);
    }
}

void XConnection::FinishPreparing()
{
    std::shared_ptr<DisplayRecord> record;
    {
        std::lock_guard lock(mutex_);
        record = record_;
    }
    if (record != nullptr) {
        preparation_.Finish(*record);
    }
}

void XConnection::Close()
{
    XDisplay* display = nullptr;
    std::shared_ptr<DisplayRecord> record;
    {
        std::lock_guard lock(mutex_);
        display = std::exchange(display_, nullptr);
        record = std::move(record_);
    }
    if (display == nullptr) {
        return;
    }
    // A table still being made uses the display until it is done (the preparing thread's, or a
    // caller's of PixelFormats on another thread).
    if (!preparation_.Finish(*record)) {
        std::fprintf(stderr,
                     "The X connection to %s is left open: the GL driver's preparation had not ended "
                     "in time.\n",
                     DisplayString(display));
        std::fflush(stderr);
        return;
    }
    record.reset();
    XCloseDisplay(display); // drops the display's record, the tables with it
}

std::vector<PixelFormatOffer> XConnection::PixelFormatsOf(XDisplay* display, int screen)
{
    const std::shared_ptr<DisplayRecord> record = DisplayRecord::Of(display);
    if (record == nullptr) {
        return {};
    }
    return record->PixelFormats().Get(screen, [&] { return MakePixelFormatTable(display, screen); });
}

bool PixelFormatsAsked(const XConnection& connection, int screen)
{
    const std::shared_ptr<DisplayRecord> record = DisplayRecord::Of(connection.Handle());
    return record != nullptr && record->PixelFormats().Asked(screen);
}

bool PixelFormatsReady(const XConnection& connection, int screen)
{
    const std::shared_ptr<DisplayRecord> record = DisplayRecord::Of(connection.Handle());
    return record != nullptr && record->PixelFormats().Ready(screen);
}

} // namespace openglpanel::x11
