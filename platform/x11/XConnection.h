// The layer's own connection to the X server: the display, opened on first need, and the driver's
// preparation on it. What the layer keeps of the display (the GLX error base, the FBConfig table
// of each screen, ...) is in the display's record (DisplayRecord), made when the connection opens
// and dropped as it closes.
//
// Teardown, in this order (Close, or the destructor):
//   1. Everything made on the display has gone before: GLX contexts (made not current, then
//      destroyed) and then the GL child windows and their colormaps. Their owners release them
//      (wglDeleteContext; DetachNativeWindow, which takes a window's contexts first).
//   2. The tables still being made are waited for, within the preparation's limit (5 s); when
//      that passes, the display is left open rather than closed under the thread that uses it,
//      and standard error says so.
//   3. The display is closed; its record, with the FBConfig tables whose configurations belong to
//      it, goes in XCloseDisplay.
// The process's connection (Process()) is never closed: windows, screen DCs and contexts may be
// used until the very end of the process, while static objects are destroyed. Its end waits for
// the preparation (DriverPreparation), so that the GL driver is not unloaded under that thread.
// When the X server goes away, the error trap's I/O handler ends the process at once with a
// message and no teardown: nothing can be released on a dead server.
#pragma once

#include "platform/x11/DriverPreparation.h"
#include "platform/x11/GlxPixelFormats.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

namespace openglpanel::x11 {

class DisplayRecord;

class XConnection {
public:
    // The connection the GL windows, their contexts and the screen DCs of the process use.
    static XConnection& Process();

    // `preparationLimit`: how long Close and FinishPreparing wait for the preparation.
    explicit XConnection(std::chrono::milliseconds preparationLimit = DriverPreparation::kWaitLimit);
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    // Opens the connection to the named display ($DISPLAY when null) unless it is open already,
    // installs the layer's X error handlers and asks the GLX error base. Null when no X server
    // can be reached.
    XDisplay* Open(const char* name = nullptr);
    // The open display, null before Open or after Close. Never waits for a table being made.
    XDisplay* Handle() const;
    // The first error number of the GLX extension on the display; -1 without GLX or display.
    int GlxErrorBase() const;
    // The pixel formats of the screen (the FBConfig table), made on first need only, or waited
    // for when PreparePixelFormats started making them.
    std::vector<PixelFormatOffer> PixelFormats(int screen);
    // Starts making the screen's pixel formats on a thread of its own (DriverPreparation), so
    // that the GL driver loads while the program builds its windows. Does nothing without an open
    // display, or when the table is there or on its way.
    void PreparePixelFormats(int screen);
    // Waits for the tables still being made, within the preparation's limit. The application's
    // shutdown calls it: the driver's libraries must not be unloaded, as the process ends, under
    // the thread.
    void FinishPreparing();
    void Close();

    // The pixel formats of any display, from its record: the process's connection, the toolkit's
    // when the layer's own could not reach its server, a test's. (Its GLX error base is
    // GlxErrorBaseOf, DisplayRecord.h.)
    static std::vector<PixelFormatOffer> PixelFormatsOf(XDisplay* display, int screen);

private:
    // The display and its record. Never held while a table is made or waited for.
    mutable std::mutex mutex_;
    XDisplay* display_ = nullptr;
    std::shared_ptr<DisplayRecord> record_;
    DriverPreparation preparation_;
};

} // namespace openglpanel::x11
