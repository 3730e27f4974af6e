// Stands in for the class library's TCanvas as far as bitmaps and windows need one: the device
// context behind it, reading and setting pixels, and copying a rectangle from another canvas
// (a window's, read back from the window system, or a bitmap's). No drawing tools.
#pragma once

#include "platform/vcl/graphics/Graphics.h"
#include "platform/wintypes/WinTypes.h"

#include <functional>

struct OPENGLPANEL_API TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
};

inline TRect Rect(int left, int top, int right, int bottom)
{
    return TRect{left, top, right, bottom};
}

class TBitmap;

class OPENGLPANEL_API TCanvas {
public:
    // The canvas of a window: its handle is the window's device context, asked for each time
    // (the window may have been made again since).
    explicit TCanvas(std::function<HDC()> handle) : handle_(std::move(handle)) {}
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    // The device context; null for a bitmap's canvas (bitmaps here have no memory DC).
    HDC Handle() const { return handle_ ? handle_() : nullptr; }

    // The colour at (x, y), red in bits 0 to 7; -1 outside the picture or when it cannot be read.
    TColor Pixels(int x, int y) const;
    // Sets one pixel of a bitmap's canvas; ignored outside it. A window's canvas cannot be drawn on.
    void SetPixels(int x, int y, TColor color);

    // Copies `source`'s rectangle into this canvas's `dest` rectangle, which must have its size
    // (no scaling). Only a bitmap's canvas can be drawn into (EInvalidOperation otherwise); what
    // lies outside the source (off its window or off the screen) is left as it was.
    void CopyRect(const TRect& dest, TCanvas* source, const TRect& sourceRect);

private:
    friend class TBitmap;
    explicit TCanvas(TBitmap* bitmap) : bitmap_(bitmap) {}

    std::function<HDC()> handle_;
    TBitmap* bitmap_ = nullptr;
};
