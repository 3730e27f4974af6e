// Stands in for the display-mode call: DEVMODEA and ChangeDisplaySettingsA. An X server cannot
// change its depth or size while it runs, so the only mode that "changes" is the current one.
#pragma once

#include "platform/wintypes/WinTypes.h"

// typedef, not using, and (void) for no arguments: these headers are read as C too.
// NOLINTBEGIN(modernize-use-using,modernize-redundant-void-arg)

typedef struct tagPOINTL {
    LONG x;
    LONG y;
} POINTL;

// The Windows layout; the printer half of the unions is left out (a display mode never uses it).
typedef struct tagDEVMODEA {
    BYTE dmDeviceName[32];
    WORD dmSpecVersion;
    WORD dmDriverVersion;
    WORD dmSize;
    WORD dmDriverExtra;
    DWORD dmFields;
    POINTL dmPosition;
    DWORD dmDisplayOrientation;
    DWORD dmDisplayFixedOutput;
    short dmColor;
    short dmDuplex;
    short dmYResolution;
    short dmTTOption;
    short dmCollate;
    BYTE dmFormName[32];
    WORD dmLogPixels;
    DWORD dmBitsPerPel;
    DWORD dmPelsWidth;
    DWORD dmPelsHeight;
    DWORD dmDisplayFlags;
    DWORD dmDisplayFrequency;
    DWORD dmICMMethod;
    DWORD dmICMIntent;
    DWORD dmMediaType;
    DWORD dmDitherType;
    DWORD dmReserved1;
    DWORD dmReserved2;
    DWORD dmPanningWidth;
    DWORD dmPanningHeight;
} DEVMODEA;
WINTYPES_LAYOUT(sizeof(DEVMODEA) == 156);

#define DM_BITSPERPEL 0x00040000
#define DM_PELSWIDTH 0x00080000
#define DM_PELSHEIGHT 0x00100000

#define DISP_CHANGE_SUCCESSFUL 0
#define DISP_CHANGE_RESTART 1
#define DISP_CHANGE_FAILED (-1)
#define DISP_CHANGE_BADMODE (-2)
#define DISP_CHANGE_BADPARAM (-5)

OPENGLPANEL_C_BEGIN

// Asks for the mode's fields that dmFields names (bits per pixel, width, height; others are
// ignored). A mode equal to the screen's current one gives DISP_CHANGE_SUCCESSFUL and changes
// nothing; any other gives DISP_CHANGE_BADMODE and leaves the screen as it was. A null mode (go
// back to the stored mode) has nothing to undo: DISP_CHANGE_SUCCESSFUL. DISP_CHANGE_BADPARAM for
// a dmSize too small to hold the fields, DISP_CHANGE_FAILED without an X server. The flags are
// not used: nothing is ever stored.
OPENGLPANEL_API LONG ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags);

OPENGLPANEL_C_END
// NOLINTEND(modernize-use-using,modernize-redundant-void-arg)
