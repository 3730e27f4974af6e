// The one way in from the class-library stand-in (over Qt) to this layer besides the Windows calls
// themselves; not a Windows API. Through it the toolkit hands over its native windows (X windows,
// or Wayland surfaces), has the GL driver loaded early, installs the presenter of message boxes,
// puts its printed pages behind device contexts and reads back what a window shows.
#pragma once

#include "platform/winapi/Dib.h"
#include "platform/wintypes/Records.h"
#include "platform/wintypes/WinTypes.h"

#include <cstdint>
#include <functional>

namespace openglpanel::winapi {

// ---- Native windows -------------------------------------------------------------------------

struct WindowCallbacks {
    std::function<void()> invalidate; // asks the toolkit to repaint the window
    // On Wayland: the toolkit's wl_surface of the window as it is now, null while it is hidden.
    // The toolkit destroys it at each hiding and makes another at each showing: the window's GL
    // drawable, and a context current on it, move along (the handle, DC and contexts stay).
    std::function<void*()> presentSurface;
};

// The toolkit's native window exists on the toolkit's connection `toolkit` (the panel's
// WM_CREATE follows): gives it a window handle, whose GL side uses the layer's own connection to
// the same server. Null when the display or window is not usable.
HWND AttachNativeWindow(XDisplay* toolkit, unsigned long xWindow, int width, int height,
                        WindowCallbacks callbacks);
// On Wayland (the toolkit a Wayland client): the toolkit's wl_display, handed over once it is
// connected and before the first window; from then on the Windows calls run on EGL there
// (WindowSystem.h).
void UseWaylandDisplay(void* display);
// The toolkit's wl_surface of a native window (a subsurface of its form's), which the GL drawable
// is made on: as AttachNativeWindow, once UseWaylandDisplay was called. width and height count
// pixelsPerUnit pixels per unit of the surface: its frames are shown at that buffer scale, whatever
// scale the toolkit gives the surface for the output it is on.
HWND AttachWaylandSurface(void* surface, int width, int height, int pixelsPerUnit, WindowCallbacks callbacks);
// The native window changed size: the GL child window follows.
void NativeWindowResized(HWND window, int width, int height);
// The toolkit is about to destroy the native window (after the panel's WM_DESTROY): the GL child
// window goes, the window's DC and the GLX side of its contexts become unusable, and the handle
// is freed. Later calls with them fail with ERROR_INVALID_HANDLE.
void DetachNativeWindow(HWND window);

// The program is starting: opens the layer's own X connection ($DISPLAY) and starts loading the GL
// driver and listing the default screen's pixel formats on a thread of the layer's own, so that
// the driver is ready, or nearly, when the first GL window asks for a pixel format, instead of
// loading only then, after the toolkit has built the windows. Does nothing when no X server can be
// reached.
void PrepareOpenGL();
// Waits for what PrepareOpenGL started (5 s at most), before the application ends: a process that
// ends while the driver loads would have the driver's libraries unloaded under that thread.
void FinishOpenGLPreparation();

// Shows MessageBoxA's boxes modally and returns the button pressed. Without a presenter, the box
// is written to stderr as "caption: text" and answered IDOK.
void SetMessageBoxPresenter(std::function<int(const char* text, const char* caption, UINT type)> presenter);

// ---- Reading what a window shows ------------------------------------------------------------
// For the canvas copies (a bitmap filled from a window's device context): Windows does this with
// BitBlt from the window's DC into a memory DC, which this layer does not have.

// Copies the rectangle (x, y, width, height) of the DC's window (window coordinates; the GL window
// when the pixel format is set, else the native one) into `pixels`, top-down rows of `stride`
// words, each 0xFFRRGGBB. Only the part inside the window and on the screen is read, from the X
// server; the rest of `pixels` is left as it was. TRUE also when nothing of the rectangle is on
// the screen or the window is not mapped. FALSE with ERROR_INVALID_HANDLE for a bad DC,
// ERROR_NOT_SUPPORTED for a DC without a window, or the X error's code.
BOOL ReadWindowPixels(HDC dc, int x, int y, int width, int height, std::uint32_t* pixels, int stride);

// ---- Printed pages --------------------------------------------------------------------------

// What a device context of a printed page needs from whoever owns the page (the printer, which
// draws with the toolkit): its capabilities and its bitmap drawing.
class PageSurface {
public:
    virtual ~PageSurface() = default;
    // GetDeviceCaps for the page (LOGPIXELSX, HORZRES, ...); 0 for an index it does not know.
    virtual int DeviceCaps(int index) const = 0;
    // StretchDIBits onto the page; arguments already checked for a live DC.
    virtual int StretchDIBits(int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                              int srcWidth, int srcHeight, const void* bits, const BITMAPINFO* info,
                              UINT usage, DWORD rop) = 0;
};

// A device context whose GetDeviceCaps and StretchDIBits go to `page`, which must outlive it.
HDC CreatePageDC(PageSurface& page);
// Frees a DC made by CreatePageDC; a handle that is not a live page DC is left alone.
void DeletePageDC(HDC dc);

} // namespace openglpanel::winapi
