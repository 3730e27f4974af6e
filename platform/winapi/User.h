// Stands in for the USER calls the panel makes: device contexts of windows, repaint requests and
// message boxes. Windows names and results; the windows come from ClassLibraryBridge.h.
#pragma once

#include "platform/wintypes/WinTypes.h"

// typedef, not using, and (void) for no arguments: these headers are read as C too.
// NOLINTBEGIN(modernize-use-using,modernize-redundant-void-arg)

OPENGLPANEL_C_BEGIN

// The window's private device context (windows here are CS_OWNDC: one DC for the window's
// life); GetDC(nullptr) gives a new DC of the screen. Null and ERROR_INVALID_WINDOW_HANDLE for
// a window that is not (or no longer) there.
OPENGLPANEL_API HDC GetDC(HWND window);
// 1 when the DC is the window's (private DCs stay valid) or a screen DC given with a null window
// (then freed); 0 otherwise.
OPENGLPANEL_API int ReleaseDC(HWND window, HDC dc);

// Asks the window to repaint; the rectangle is not used (the whole window is repainted). A null
// window invalidates every window, as Windows does.
OPENGLPANEL_API BOOL InvalidateRect(HWND window, const void* rect, BOOL erase);

// A modal box with the text and caption; see SetMessageBoxPresenter in ClassLibraryBridge.h.
OPENGLPANEL_API int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

OPENGLPANEL_C_END
// NOLINTEND(modernize-use-using,modernize-redundant-void-arg)
