// Stands in for the class library's standard cursors: TCursor values crDefault to crSizeAll, their
// names in form files, and the desktop cursor of the same meaning that a widget shows for each.
#pragma once

#include "platform/vcl/classes/Properties.h"
#include "platform/wintypes/Export.h"

class QWidget;

using TCursor = int;

constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crMultiDrag = -16;
constexpr TCursor crSQLWait = -17;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;

// The cursor's name ("crHandPoint"), or null for a value that is not a standard cursor.
OPENGLPANEL_API const char* CursorName(TCursor cursor);

// Shows the cursor over the widget; crDefault shows the one of the widget's parent.
OPENGLPANEL_API void ShowCursorOn(QWidget* widget, TCursor cursor);
// While a drag goes on, the whole program shows the drag's cursor: begun once, changed as the
// target accepts or refuses, ended once.
OPENGLPANEL_API void BeginDragCursor(TCursor cursor);
OPENGLPANEL_API void ChangeDragCursor(TCursor cursor);
OPENGLPANEL_API void EndDragCursor();

namespace published {

// A cursor property: written by name, read by name or by the number of a standard cursor.
template <class C>
TPropertyInfo Cursor(const char* name, std::function<TCursor(C&)> get, std::function<void(C&, TCursor)> set,
                     TCursor streamDefault);
OPENGLPANEL_API TStreamValue CursorValue(TCursor cursor);
OPENGLPANEL_API TCursor CursorFromValue(const TStreamValue& value);

template <class C>
TPropertyInfo Cursor(const char* name, std::function<TCursor(C&)> get, std::function<void(C&, TCursor)> set,
                     TCursor streamDefault)
{
    return {name,
            [get](TPersistent& o, const TStreamContext&) { return CursorValue(get(static_cast<C&>(o))); },
            [set](TPersistent& o, const TStreamValue& v, const TStreamContext&) {
                set(static_cast<C&>(o), CursorFromValue(v));
            },
            [get, streamDefault](TPersistent& o, const TStreamContext&) {
                return get(static_cast<C&>(o)) != streamDefault;
            },
            {}};
}

} // namespace published
