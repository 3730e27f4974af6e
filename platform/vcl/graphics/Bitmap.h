// Stands in for the class library's TBitmap: a picture in memory with a canvas, read from and
// written to Windows BMP files, with the device-independent copy GetDIBSizes/GetDIB give the
// printer. Pixels are kept as 32-bit words 0xFFRRGGBB whatever the format; PixelFormat decides
// how the bitmap is written out (pfDevice: the screen's bits per pixel).
#pragma once

#include "platform/vcl/classes/AnsiString.h"
#include "platform/vcl/classes/Component.h"
#include "platform/vcl/graphics/Canvas.h"
#include "platform/wintypes/WinTypes.h"

#include <cstdint>
#include <memory>

enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };

class OPENGLPANEL_API TBitmap : public TPersistent {
public:
    TBitmap();
    ~TBitmap() override;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;
    const char* ClassName() const override { return "TBitmap"; }

    int Width() const;
    int Height() const;
    // New pixels are black; the ones kept keep their colour. EOutOfResources when the memory
    // cannot be had.
    void SetWidth(int value);
    void SetHeight(int value);
    TPixelFormat PixelFormat() const { return pixelFormat_; }
    void SetPixelFormat(TPixelFormat value) { pixelFormat_ = value; }
    // The bits per pixel the bitmap is written with: 32, 24, 16, 15 (written as 16), 8, 4 or 1.
    int BitsPerPixel() const;

    TCanvas* Canvas() { return &canvas_; }
    // The GDI handle of the bitmap (GetDIB takes it); the bitmap owns it. No palette: null.
    HBITMAP Handle();
    HPALETTE Palette() const { return nullptr; }
    // Row `row` from the top: Width() words 0xFFRRGGBB; null outside the bitmap.
    std::uint32_t* ScanLine(int row);
    const std::uint32_t* ScanLine(int row) const;

    // Reads a Windows BMP file (every variant a Windows program opens) through the toolkit's
    // image reader. EFOpenError for a file that cannot be opened, EInvalidGraphic for one that is
    // not a bitmap it reads, EOutOfResources when the picture would take more memory than the
    // reader allows. The bitmap is unchanged on failure.
    void LoadFromFile(const AnsiString& fileName);
    // Writes a Windows BMP file at BitsPerPixel(). EFCreateError when the file cannot be made,
    // EWriteError when it cannot be written whole.
    void SaveToFile(const AnsiString& fileName) const;

private:
    friend class TCanvas;
    struct Pixels;
    void Resize(int width, int height);

    std::unique_ptr<Pixels> pixels_;
    TPixelFormat pixelFormat_ = pfDevice;
    TCanvas canvas_{this};
    std::unique_ptr<GdiObject> handle_;
};

// The sizes of the bitmap's device-independent copy: its BITMAPINFO with colour table or masks,
// and its pixel rows. Both 0 for a handle that is not a bitmap's.
OPENGLPANEL_API void GetDIBSizes(HBITMAP bitmap, unsigned int& infoHeaderSize, unsigned int& imageSize);
// Fills that copy: the header (with the colour table or masks) and the rows from the bottom up,
// each padded to 4 bytes, at the bitmap's BitsPerPixel(). The palette is not used. False for a
// handle that is not a bitmap's.
OPENGLPANEL_API bool GetDIB(HBITMAP bitmap, HPALETTE palette, void* bitmapInfo, void* bits);
