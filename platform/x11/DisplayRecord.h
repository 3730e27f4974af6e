// What the layer keeps for one X display, in one record: made on the display's first use, asked
// of the server once, and dropped when the display is closed, by whoever closes it (a hook that
// XCloseDisplay calls, DisplayCloseHook.h). A display opened again, even at the same address,
// starts with a new record. It holds:
//   - the GLX error base, and per screen the GLX extension string and the swap-control kind;
//   - per screen, the WGL extension string the Windows face serves (made by that face, kept here
//     so that it lives as long as the display and no longer);
//   - the pixel-format tables, one per screen (PixelFormatTables);
//   - what the shared-memory reads keep (SharedMemoryReads: MIT-SHM offered, the kept segment).
// Every display the layer is handed has one: the process's own connection (XConnection), the
// toolkit's when the layer's own could not reach its server, a test's. Thread-safe: the driver's
// preparation and the GUI thread use the same record.
#pragma once

#include "platform/wintypes/Records.h"
#include "platform/x11/GlxExtensions.h"
#include "platform/x11/PixelFormatTables.h"
#include "platform/x11/SharedMemoryImage.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace openglpanel::x11 {

// What the GLX of one screen offers.
struct ScreenCapabilities {
    std::string glxExtensions; // glXQueryExtensionsString; empty without GLX
    SwapControl swapControl = SwapControl::NotOffered;
};

class DisplayRecord {
public:
    // The display's record, made on its first use; null for no display. Kept until the display
    // closes; when Xlib has no room for the close hook, kept for good (DroppedAtClose false).
    static std::shared_ptr<DisplayRecord> Of(XDisplay* display);
    ~DisplayRecord();
    DisplayRecord(const DisplayRecord&) = delete;
    DisplayRecord& operator=(const DisplayRecord&) = delete;

    XDisplay* Display() const { return display_; }
    // Whether the record goes when its display closes (the close hook is set).
    bool DroppedAtClose() const { return droppedAtClose_; }
    // The first error number of the GLX extension on the display; -1 without GLX.
    int GlxErrorBase();
    // What the screen's GLX offers.
    const ScreenCapabilities& Screen(int screen);
    // The WGL extension string served for the screen: made by `make` on its first need, the same
    // text afterwards; valid until the display closes.
    const char* WglExtensions(int screen, const std::function<std::string()>& make);

    PixelFormatTables& PixelFormats() { return pixelFormats_; }
    const PixelFormatTables& PixelFormats() const { return pixelFormats_; }
    SharedMemoryReads& SharedMemory() { return sharedMemory_; }

private:
    explicit DisplayRecord(XDisplay* display) : display_(display) {}
    static int DropAtClose(XDisplay* display, XExtCodes* codes);

    XDisplay* display_;
    bool droppedAtClose_ = false;
    std::mutex mutex_; // what the server offers, and the WGL strings
    std::optional<int> glxErrorBase_;
    std::map<int, ScreenCapabilities> screens_;
    std::map<int, std::string> wglExtensions_;
    PixelFormatTables pixelFormats_;
    SharedMemoryReads sharedMemory_;
};

// The GLX error base of any display (its record's); -1 without GLX or display.
int GlxErrorBaseOf(XDisplay* display);

} // namespace openglpanel::x11
