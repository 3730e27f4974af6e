// The baseline the panel is measured against: a plain top-level X window with a GLX context of
// its own, on a display connection of its own, with no panel and no class-library stand-in.
#pragma once

// Xlib's macros (None, Bool, Status) clash with Qt's headers, so only opaque types show here.
struct _XDisplay;
struct __GLXcontextRec;

// The sizes of the buffers of the context current on this thread, so that the bare window can
// take a configuration with the same buffers as the panel's; samples is 0 for a single-sampled one.
struct GlBufferBits {
    int red = 8, green = 8, blue = 8, alpha = 0, depth = 24, stencil = 0, samples = 0;
};
GlBufferBits CurrentBufferBits();

// A round trip on a connection: returns once the X server has handled every request sent on it.
void WaitForServer(_XDisplay* display);

class BareGlxWindow {
public:
    // Throws std::runtime_error when the display, the configuration or the window cannot be had.
    // The window is placed at (x, y) on the screen, kept clear of the window it is compared with:
    // a covered window copies fewer pixels at each swap.
    // With InsideATopLevel the GL window is the child of a plain top-level window of the root visual,
    // as a control's window is the child of its form's.
    enum class Placement { TopLevel, InsideATopLevel };
    // A window on the given connection instead of one of its own, when sharedDisplay is not null.
    BareGlxWindow(int x, int y, int width, int height, const GlBufferBits& bits, const char* title,
                  Placement placement = Placement::TopLevel, _XDisplay* sharedDisplay = nullptr);
    ~BareGlxWindow();
    BareGlxWindow(const BareGlxWindow&) = delete;
    BareGlxWindow& operator=(const BareGlxWindow&) = delete;

    void MakeCurrent();
    void Release();
    void Swap();
    // Sends whatever the connection holds, without waiting for the server.
    void Flush();
    // Returns once the X server has handled every request of this window's connection.
    void WaitForServer();

    // The window's size as the server has it (a window manager may have had its say).
    int Width() const { return width; }
    int Height() const { return height; }
    // Where the window's inside lies on the screen.
    int ScreenX() const;
    int ScreenY() const;

private:
    _XDisplay* display = nullptr;
    bool ownsDisplay = true;
    unsigned long colormap = 0; // XIDs
    unsigned long window = 0;   // the GL window
    unsigned long topLevel = 0; // its plain parent, or 0
    __GLXcontextRec* context = nullptr;
    int width = 0;
    int height = 0;
};
