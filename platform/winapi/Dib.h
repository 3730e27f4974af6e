// Stands in for the device-independent bitmap records and calls: the file and info headers, the
// colour table entries, and StretchDIBits. Windows layouts and values, little-endian as on disk.
#pragma once

#include "platform/wintypes/WinTypes.h"

// typedef, not using, and (void) for no arguments: these headers are read as C too.
// NOLINTBEGIN(modernize-use-using,modernize-redundant-void-arg)

#pragma pack(push, 2)
// 14 bytes at the start of a .bmp file.
typedef struct tagBITMAPFILEHEADER {
    WORD bfType; // "BM"
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits; // from the start of the file to the pixel rows
} BITMAPFILEHEADER;
#pragma pack(pop)
WINTYPES_LAYOUT(sizeof(BITMAPFILEHEADER) == 14);

typedef struct tagBITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight; // positive: rows from the bottom up; negative: top-down
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
} BITMAPINFOHEADER;
WINTYPES_LAYOUT(sizeof(BITMAPINFOHEADER) == 40);

typedef struct tagRGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
} RGBQUAD;

// The header followed by its colour table (or, for BI_BITFIELDS, its three DWORD masks).
typedef struct tagBITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
} BITMAPINFO;

#define BI_RGB 0
#define BI_RLE8 1
#define BI_RLE4 2
#define BI_BITFIELDS 3

#define DIB_RGB_COLORS 0
#define DIB_PAL_COLORS 1

#define SRCCOPY 0x00CC0020

OPENGLPANEL_C_BEGIN

// Draws the DIB's source rectangle into the destination rectangle of the DC, scaled. Works on the
// DC of a printed page (see PageSurface in ClassLibraryBridge.h); a window or screen DC gives 0 with
// ERROR_NOT_SUPPORTED, a bad DC 0 with ERROR_INVALID_HANDLE. Returns the
// number of scan lines drawn.
OPENGLPANEL_API int StretchDIBits(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSrc,
                                  int ySrc, int srcWidth, int srcHeight, const void* bits,
                                  const BITMAPINFO* info, UINT usage, DWORD rop);

OPENGLPANEL_C_END
// NOLINTEND(modernize-use-using,modernize-redundant-void-arg)
