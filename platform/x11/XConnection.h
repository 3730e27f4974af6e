// The layer's own connection to the X server and the X and GLX state that belongs to it: the
// display, the GLX error base (asked once, when the connection opens) and the FBConfig table of
// each screen. One object holds it all, so that it is made and ended in one place.
//
// Teardown, in this order (Close, or the destructor):
//   1. Everything made on the display has gone before: GLX contexts (made not current, then
//      destroyed) and then the GL child windows and their colormaps. Their owners release them
//      (wglDeleteContext; DetachNativeWindow, which takes a window's contexts first).
//   2. The FBConfig table is dropped: its configurations belong to the display. A table still
//      being prepared is waited for first.
//   3. The display is closed.
// The process's connection (Process()) is never closed: windows, screen DCs and contexts may be
// used until the very end of the process, while static objects are destroyed. Its end waits for
// the tables still being prepared, so that the GL driver is not unloaded under that thread. When the X server
// goes away, the error trap's I/O handler ends the process at once with a message and no
// teardown: nothing can be released on a dead server.
#pragma once

#include "platform/x11/GlxPixelFormats.h"

#include <future>
#include <map>
#include <mutex>
#include <vector>

namespace openglpanel::x11 {

class XConnection {
public:
    // The connection the GL windows, their contexts and the screen DCs of the process use.
    static XConnection& Process();

    XConnection() = default;
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    // Opens the connection to the named display ($DISPLAY when null) unless it is open already,
    // and installs the layer's X error handlers. Null when no X server can be reached.
    XDisplay* Open(const char* name = nullptr);
    // The open display, null before Open or after Close.
    XDisplay* Handle() const;
    // The first error number of the GLX extension on the display; -1 without GLX or display.
    int GlxErrorBase() const;
    // The pixel formats of the screen (the FBConfig table), asked of GLX on first need only, or
    // waited for when PreparePixelFormats started asking.
    std::vector<GlxPixelFormat> PixelFormats(int screen);
    // Starts asking GLX for the screen's pixel formats on a thread of its own. The first GLX call
    // loads the GL driver, the longest step of a program's start (about 75 ms of llvmpipe), so a
    // program that prepares early has the driver loaded while its toolkit builds its windows.
    // Does nothing without an open display, or when the table is there or on its way.
    // The process's end waits for what is being prepared (FinishPreparing).
    void PreparePixelFormats(int screen);
    // Waits for the tables still being prepared, 5 s at most in all. The application's shutdown
    // calls it: the driver's libraries must not be unloaded, as the process ends, under the thread.
    void FinishPreparing();
    // Whether the screen's table is there or on its way.
    bool PixelFormatsAsked(int screen) const;
    // Whether the screen's table is there, made or prepared to the end.
    bool PixelFormatsReady(int screen) const;
    void Close();

    // The same for any display: the process's connection answers from what it holds; another
    // display (the toolkit's when the layer's own could not reach its server, a test's) is asked.
    static int GlxErrorBaseOf(XDisplay* display);
    static std::vector<GlxPixelFormat> PixelFormatsOf(XDisplay* display, int screen);

private:
    mutable std::mutex mutex_;
    XDisplay* display_ = nullptr;
    int glxErrorBase_ = -1;
    // By screen; each is ready, or being asked for on the preparing thread.
    std::map<int, std::shared_future<std::vector<GlxPixelFormat>>> pixelFormats_;
};

} // namespace openglpanel::x11
