// The records behind the handles of WinTypes.h: windows, device contexts and GDI objects (the
// rendering context is a unit of its own, RenderingContext.h). Internal to the stand-in, shared by
// the Windows face and the X11 engine; the system's code sees only the handles.
#pragma once

#include "platform/wintypes/WinTypes.h"

#include <functional>

struct _XDisplay;
using XDisplay = _XDisplay;
namespace openglpanel::winapi {
class PageSurface;
}

// Base of every GDI object (palette, font, bitmap). DeleteObject deletes through it,
// GetObjectA asks it to describe itself. Every object is entered in the layer's table of live
// GDI handles while it exists, so that a stale handle is refused instead of followed.
struct GdiObject {
    GdiObject();
    GdiObject(const GdiObject&);
    GdiObject& operator=(const GdiObject&) = default;
    virtual ~GdiObject();
    // Copies the object's description (LOGFONTA, palette entry count, ...) into buffer;
    // returns the bytes written, or 0 when the object has none or the size is wrong.
    virtual int Describe(int size, void* buffer) const = 0;
    // Stock objects are never deleted.
    bool stock = false;
};

// A window handed over by the class-library stand-in (its native window), and the GL drawable of
// the chosen pixel format that the window system makes for it. The window system's own fields
// (display, screen, native window, drawable, colormap, configuration) are read by the window
// system alone (WindowSystem.h).
struct WindowRecord {
    // On X11:
    XDisplay* display = nullptr;
    int screen = 0;                 // X screen of the native window
    unsigned long nativeWindow = 0; // the toolkit's X window
    unsigned long glWindow = 0;     // our child window, made by SetPixelFormat
    unsigned long colormap = 0;
    // On Wayland:
    void* surface = nullptr;  // the toolkit's wl_surface of the native window
    void* drawable = nullptr; // the EGL window surface and its wl_egl_window, made by SetPixelFormat
    int pixelsPerUnit = 1;    // pixels of width and height per unit of the surface: its buffer scale
    int width = 0;
    int height = 0;
    int pixelFormat = 0;                   // 0 until SetPixelFormat
    void* config = nullptr;                // the window system's configuration of that format
    DeviceContext* ownDC = nullptr;        // the private device context (CS_OWNDC)
    std::function<void()> invalidate;      // asks the toolkit to repaint the window
    std::function<void*()> presentSurface; // on Wayland: the toolkit's wl_surface now, null while hidden
};

// A device context: of a window, of the screen (window and page null), or of a printed page.
struct DeviceContext {
    WindowRecord* window = nullptr;
    openglpanel::winapi::PageSurface* page =
        nullptr;                  // the printed page this DC draws on; owned by the printer
    GdiObject* palette = nullptr; // selected palette (the stock default palette at first)
    GdiObject* font = nullptr;    // selected font, null for the system font
    XDisplay* display = nullptr;  // the window's display, or the screen's for a screen DC
    int screen = 0;
};
