// Stands in for the GDI calls the panel makes on device contexts: pixel formats, buffer swaps,
// palettes and generic object handling. Windows names, arguments, results and last-error codes.
// Fonts are made by CreateFontIndirectA, declared beside the font code.
#pragma once

#include "platform/winapi/WinTypes.h"

// ---- Pixel formats ------------------------------------------------------------------------------

// 1-based index of the format closest to the request; 0 with ERROR_INVALID_PIXEL_FORMAT when no
// format has the pixel type and required flags, ERROR_INVALID_HANDLE for a bad DC.
int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* request);
// Fills the descriptor of the format (at most `size` bytes) and returns the number of formats;
// with a null descriptor only the count. 0 and ERROR_INVALID_PARAMETER for an index out of range.
int DescribePixelFormat(HDC dc, int format, UINT size, PIXELFORMATDESCRIPTOR* descriptor);
// Once per window: makes the window's GL drawable with that format. Setting the same format again
// succeeds; another fails with ERROR_INVALID_PIXEL_FORMAT.
BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* descriptor);
// The format set on the DC's window, 0 if none.
int GetPixelFormat(HDC dc);
// Shows the back buffer of the DC's window; FALSE when it has no GL drawable.
BOOL SwapBuffers(HDC dc);

// ---- Palettes -------------------------------------------------------------------------------------

HPALETTE CreatePalette(const LOGPALETTE* palette);
// Returns the palette it replaces (a DC starts with the stock DEFAULT_PALETTE).
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
// Entries mapped into the system palette: always 0 on the TrueColor displays we run on.
UINT RealizePalette(HDC dc);

// ---- GDI objects ------------------------------------------------------------------------------------

// DEFAULT_PALETTE and SYSTEM_FONT; null for other indices.
HGDIOBJ GetStockObject(int index);
// Deletes any GDI object. Stock objects are not deleted (TRUE). An object selected into a DC is
// first replaced there by the stock one of its kind, then deleted.
BOOL DeleteObject(HGDIOBJ object);
// Selects a font (any object but a palette) into the DC and returns the previous one (the stock
// SYSTEM_FONT at first). Palettes go through SelectPalette only: null here, as Windows.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// The object's description (LOGFONTA for a font, the WORD entry count for a palette).
int GetObjectA(HGDIOBJ object, int size, void* buffer);
