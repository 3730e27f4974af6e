// The standard cursors by name and number, and the Qt cursor shape that means the same.
#include "platform/vcl/controls/Cursors.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

#include <array>
#include <string>

namespace {

// One row of the cursor table. Several rows share a shape: crHourGlass and crSQLWait both show
// Qt::WaitCursor.
struct StandardCursor {
    TCursor value;
    const char* name;
    Qt::CursorShape shape;
};

// crDefault has no shape of its own: the widget shows its parent's cursor.
constexpr std::array<StandardCursor, 22> kCursors = {{
    {crDefault, "crDefault", Qt::ArrowCursor},
    {crNone, "crNone", Qt::BlankCursor},
    {crArrow, "crArrow", Qt::ArrowCursor},
    {crCross, "crCross", Qt::CrossCursor},
    {crIBeam, "crIBeam", Qt::IBeamCursor},
    {crSizeNESW, "crSizeNESW", Qt::SizeBDiagCursor},
    {crSizeNS, "crSizeNS", Qt::SizeVerCursor},
    {crSizeNWSE, "crSizeNWSE", Qt::SizeFDiagCursor},
    {crSizeWE, "crSizeWE", Qt::SizeHorCursor},
    {crUpArrow, "crUpArrow", Qt::UpArrowCursor},
    {crHourGlass, "crHourGlass", Qt::WaitCursor},
    {crDrag, "crDrag", Qt::DragMoveCursor},
    {crNoDrop, "crNoDrop", Qt::ForbiddenCursor},
    {crHSplit, "crHSplit", Qt::SplitHCursor},
    {crVSplit, "crVSplit", Qt::SplitVCursor},
    {crMultiDrag, "crMultiDrag", Qt::DragCopyCursor},
    {crSQLWait, "crSQLWait", Qt::WaitCursor},
    {crNo, "crNo", Qt::ForbiddenCursor},
    {crAppStart, "crAppStart", Qt::BusyCursor},
    {crHelp, "crHelp", Qt::WhatsThisCursor},
    {crHandPoint, "crHandPoint", Qt::PointingHandCursor},
    {crSizeAll, "crSizeAll", Qt::SizeAllCursor},
}};

// Linear search over the table, which lives for the whole program. Gives null for a number with no
// row, such as -5, which lies between crIBeam and crSizeNESW.
const StandardCursor* Find(TCursor cursor)
{
    for (const StandardCursor& c : kCursors) {
        if (c.value == cursor) {
            return &c;
        }
    }
    return nullptr;
}

Qt::CursorShape ShapeOf(TCursor cursor)
{
    const StandardCursor* c = Find(cursor);
    // An unknown number falls back to the arrow, so the cursor functions below never fail.
    return c != nullptr ? c->shape : Qt::ArrowCursor;
}

} // namespace

const char* CursorName(TCursor cursor)
{
    const StandardCursor* c = Find(cursor);
    return c != nullptr ? c->name : nullptr;
}

void ShowCursorOn(QWidget* widget, TCursor cursor)
{
    // crDefault clears the widget's own cursor rather than setting the arrow, so the parent's
    // cursor shows through. Its table shape is not used here.
    if (cursor == crDefault) {
        widget->unsetCursor();
    } else {
        widget->setCursor(ShapeOf(cursor));
    }
}

void BeginDragCursor(TCursor cursor)
{
    // Qt keeps override cursors on a stack, so each BeginDragCursor needs one EndDragCursor.
    // ChangeDragCursor replaces the top cursor without pushing a new one.
    QApplication::setOverrideCursor(ShapeOf(cursor));
}

void ChangeDragCursor(TCursor cursor)
{
    QApplication::changeOverrideCursor(ShapeOf(cursor));
}

void EndDragCursor()
{
    QApplication::restoreOverrideCursor();
}

namespace published {

TStreamValue CursorValue(TCursor cursor)
{
    const char* name = CursorName(cursor);
    // A standard cursor is written as its identifier, so -21 becomes crHandPoint. Any other number
    // is written as a plain integer.
    return name != nullptr ? TStreamValue::OfIdentifier(name) : TStreamValue::OfInteger(cursor);
}

// Only the standard cursors exist here, so a number must be one of theirs.
TCursor CursorFromValue(const TStreamValue& value)
{
    if (value.kind == TStreamValue::Integer) {
        // An integer is accepted only if a row has it. For example, -21 reads as crHandPoint,
        // while -5 raises EReadError.
        if (CursorName(static_cast<TCursor>(ExpectInteger(value))) == nullptr) {
            throw EReadError(AnsiString(("invalid cursor " + std::to_string(value.integer)).c_str()));
        }
        return static_cast<TCursor>(value.integer);
    }
    // Names are matched by exact, case-sensitive comparison with the table's identifiers.
    const std::string& name = ExpectIdentifier(value);
    for (const StandardCursor& c : kCursors) {
        if (name == c.name) {
            return c.value;
        }
    }
    throw EReadError(AnsiString(("invalid value " + name).c_str()));
}

} // namespace published
