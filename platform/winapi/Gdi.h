// Stands in for the GDI calls the panel makes on device contexts: pixel formats, buffer swaps,
// palettes and generic object handling. Windows names, arguments, results and last-error codes.
// Fonts are made by CreateFontIndirectA, declared beside the font code.
#pragma once

#include "platform/wintypes/WinTypes.h"

// typedef, not using, and (void) for no arguments: these headers are read as C too.
// NOLINTBEGIN(modernize-use-using,modernize-redundant-void-arg)

// ---- Pixel formats ------------------------------------------------------------------------------

OPENGLPANEL_C_BEGIN

// 1-based index of the format closest to the request; 0 with ERROR_INVALID_PIXEL_FORMAT when no
// format has the pixel type and required flags, ERROR_INVALID_HANDLE for a bad DC.
OPENGLPANEL_API int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* request);
// Fills the descriptor of the format (at most `size` bytes) and returns the number of formats;
// with a null descriptor only the count. 0 and ERROR_INVALID_PARAMETER for an index out of range.
OPENGLPANEL_API int DescribePixelFormat(HDC dc, int format, UINT size, PIXELFORMATDESCRIPTOR* descriptor);
// Once per window: makes the window's GL drawable with that format. Setting the same format again
// succeeds; another fails with ERROR_INVALID_PIXEL_FORMAT.
OPENGLPANEL_API BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* descriptor);
// The format set on the DC's window, 0 if none.
OPENGLPANEL_API int GetPixelFormat(HDC dc);
// Shows the back buffer of the DC's window; FALSE when it has no GL drawable.
OPENGLPANEL_API BOOL SwapBuffers(HDC dc);

// ---- Palettes -------------------------------------------------------------------------------------

OPENGLPANEL_API HPALETTE CreatePalette(const LOGPALETTE* palette);
// Returns the palette it replaces (a DC starts with the stock DEFAULT_PALETTE).
OPENGLPANEL_API HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
// Entries mapped into the system palette: always 0 on the TrueColor displays we run on.
OPENGLPANEL_API UINT RealizePalette(HDC dc);

// ---- GDI objects ------------------------------------------------------------------------------------

// DEFAULT_PALETTE and SYSTEM_FONT; null for other indices.
OPENGLPANEL_API HGDIOBJ GetStockObject(int index);
// Deletes any GDI object. Stock objects are not deleted (TRUE). An object selected into a DC is
// first replaced there by the stock one of its kind, then deleted.
OPENGLPANEL_API BOOL DeleteObject(HGDIOBJ object);
// Selects a font (any object but a palette) into the DC and returns the previous one (the stock
// SYSTEM_FONT at first). Palettes go through SelectPalette only: null here, as Windows.
OPENGLPANEL_API HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// The object's description (LOGFONTA for a font, the WORD entry count for a palette).
OPENGLPANEL_API int GetObjectA(HGDIOBJ object, int size, void* buffer);

// ---- Device capabilities ------------------------------------------------------------------------

#define HORZSIZE 4   // width in millimetres
#define VERTSIZE 6   // height in millimetres
#define HORZRES 8    // width in pixels (a page: its printable area)
#define VERTRES 10   // height in pixels
#define BITSPIXEL 12 // bits per pixel
#define PLANES 14
#define LOGPIXELSX 88 // pixels per logical inch
#define LOGPIXELSY 90
#define PHYSICALWIDTH 110 // a page: the whole sheet in pixels
#define PHYSICALHEIGHT 111
#define PHYSICALOFFSETX 112 // a page: the printable area's offset on the sheet
#define PHYSICALOFFSETY 113

// The device's capability. A window or screen DC describes the X screen: BITSPIXEL is the bits per
// pixel of the screen's pixel format (X's ZPixmap bits_per_pixel for the root depth: 32 at depth
// 24, 16 at depth 16), LOGPIXELSX/Y 96 (the X server's own figure is seldom true). A page's DC
// asks its page. 0 for an unknown index, or for a bad DC (ERROR_INVALID_HANDLE).
OPENGLPANEL_API int GetDeviceCaps(HDC dc, int index);

OPENGLPANEL_C_END
// NOLINTEND(modernize-use-using,modernize-redundant-void-arg)
