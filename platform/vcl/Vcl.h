// The class-library stand-in as the system's code includes it: the part of the class library that
// the program and its OpenGL panel use, over Qt 6 Widgets. Its folders follow the class library's
// own units: classes/ (objects, components, streaming), controls/, forms/ (forms, the application,
// standard controls, menus, dialogs), graphics/ and printers/.
//
// Implemented:
//  - Object roots: TObject, TPersistent (published properties, Assign), TComponent (owner that
//    frees what it owns, name, tag, published fields and methods found by name, free
//    notification), closures.
//  - Controls: TControl (parent, bounds, alignment, visibility, caption, font with ParentFont,
//    Cursor with the standard cursors crDefault to crSizeAll, Hint shown as a tooltip with
//    ShowHint and ParentShowHint, HelpContext, PopupMenu, OnResize; OnMouseDown, OnMouseMove,
//    OnMouseUp with TMouseButton and TShiftState, OnClick, OnDblClick in the class library's
//    order; drags between the program's controls with DragMode, DragCursor, BeginDrag, EndDrag,
//    OnStartDrag, OnDragOver, OnDragDrop, OnEndDrag), TWinControl (children, tab order, focus
//    with OnEnter/OnExit, and for OpenGL controls a native X window whose life and paints arrive
//    as WM_CREATE, WM_DESTROY, WM_ERASEBKGND and WM_PAINT), TCustomControl, TPanel, TLabel,
//    TButton (OnClick, OnKeyPress), TEdit, TMemo, TTrackBar, TTimer, TForm (Tab order, first
//    focus, WindowState).
//  - TPopupMenu and TMenuItem (Caption with & accelerators, "-" separators, Enabled, Checked,
//    Visible, OnClick, sub-items, AutoPopup, OnPopup), shown by a right click.
//  - TApplication (main form, message loop, exception display, HandleException for an exception
//    that escapes an event handler), ShowMessage, TFont with its GDI font handle, colours,
//    AnsiString as Windows-1252 text, Screen (PixelsPerInch only; included on its own from
//    platform/vcl/forms/Screen.h, since Xlib has a type of that name).
//  - High-DPI screens: controls are placed and sized in device pixels, and so are the positions
//    the mouse, drag and popup events report; a form file is scaled to the screen when it is
//    read, and ScaleBy scales a form built in code.
//  - Text form files read and written, with the registry of component classes, references to
//    other components resolved once the whole file is read, and the palette.
//  - TBitmap (size, pixel format, ScanLine, Windows BMP files read through the toolkit's image
//    reader and written at the screen's depth, GetDIBSizes/GetDIB), TCanvas for bitmaps and for a
//    TCustomControl's window (Pixels, CopyRect from a window read back from the X server).
//  - The printer object (Printer(), TPrinter: BeginDoc, EndDoc, Printing, Canvas, Handle,
//    PageWidth/PageHeight) on the default printer as CUPS names it, through Qt's print support;
//    its page's DC answers GetDeviceCaps (the printable area is the queue's) and StretchDIBits.
//  - TSaveDialog (the toolkit's file dialog, filter and default extension).
//  - Exceptions: Exception, EReadError, EClassNotFound, EDisplayUnavailable, EInvalidOperation,
//    EPrinter, EStreamError, EFOpenError, EFCreateError, EWriteError, EInvalidGraphic,
//    EOutOfResources.
//
// Not implemented:
//  - Binary form files, form inheritance, frames, data modules; a design environment beyond the
//    csDesigning flag and the palette's page list.
//  - OnKeyDown/OnKeyUp, mouse wheel events, anchors, constraints, main menus, short-cut keys of
//    menu items, actions, TCanvas drawing on controls, custom cursors (Screen->Cursors), drag
//    images, docking, Escape cancelling a drag; mouse events of a memo's text area; a control's
//    Color is stored and streamed but not painted.
//  - Window messages other than those four: no message queue, PostMessage or SendMessage.
//  - Printer: Abort, NewPage, Title, Printers/PrinterIndex, print dialogs; drawing on the printer's
//    canvas other than StretchDIBits on its DC.
#pragma once

#include "platform/vcl/classes/AnsiString.h"
#include "platform/vcl/classes/ClassRegistry.h"
#include "platform/vcl/classes/Closure.h"
#include "platform/vcl/classes/Component.h"
#include "platform/vcl/classes/Exceptions.h"
#include "platform/vcl/classes/FormFile.h"
#include "platform/vcl/classes/Properties.h"
#include "platform/vcl/controls/Control.h"
#include "platform/vcl/controls/Cursors.h"
#include "platform/vcl/controls/CustomControl.h"
#include "platform/vcl/controls/InputEvents.h"
#include "platform/vcl/controls/WinControl.h"
#include "platform/vcl/forms/Application.h"
#include "platform/vcl/forms/Dialogs.h"
#include "platform/vcl/forms/Form.h"
#include "platform/vcl/forms/Menus.h"
#include "platform/vcl/forms/SaveDialog.h"
#include "platform/vcl/forms/StdControls.h"
#include "platform/vcl/forms/Timer.h"
#include "platform/vcl/forms/TrackBar.h"
#include "platform/vcl/graphics/Bitmap.h"
#include "platform/vcl/graphics/Canvas.h"
#include "platform/vcl/graphics/Font.h"
#include "platform/vcl/graphics/Graphics.h"
#include "platform/vcl/printers/Printers.h"
