// Stands in for the class library's mouse and drag types: buttons, the shift state, the drag mode
// and state, and the closures of the mouse and drag events a control raises.
#pragma once

#include "platform/vcl/classes/Closure.h"
#include "platform/wintypes/Export.h"

#include <cstdint>
#include <initializer_list>

enum TMouseButton { mbLeft, mbRight, mbMiddle };

enum TShiftStateFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };

// A set of TShiftStateFlag: member n is bit n.
class OPENGLPANEL_API TShiftState {
public:
    TShiftState() = default;
    TShiftState(std::initializer_list<TShiftStateFlag> flags)
    {
        for (TShiftStateFlag flag : flags) {
            *this << flag;
        }
    }
    bool Contains(TShiftStateFlag flag) const { return (bits & Bit(flag)) != 0; }
    TShiftState& operator<<(TShiftStateFlag flag)
    {
        bits |= Bit(flag);
        return *this;
    }
    TShiftState& operator>>(TShiftStateFlag flag)
    {
        bits &= ~Bit(flag);
        return *this;
    }
    bool operator==(const TShiftState& other) const { return bits == other.bits; }
    std::uint8_t Bits() const { return bits; }

private:
    static std::uint8_t Bit(TShiftStateFlag flag) { return static_cast<std::uint8_t>(1u << flag); }
    std::uint8_t bits = 0;
};

enum TDragMode { dmManual, dmAutomatic };
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

class TDragObject;

using TMouseEvent = TClosure<TObject*, TMouseButton, TShiftState, int, int>;
using TMouseMoveEvent = TClosure<TObject*, TShiftState, int, int>;
using TStartDragEvent = TClosure<TObject*, TDragObject*&>;
using TDragOverEvent = TClosure<TObject*, TObject*, int, int, TDragState, bool&>;
using TDragDropEvent = TClosure<TObject*, TObject*, int, int>;
// The same signature as OnDragDrop: Sender, Target, X, Y.
using TEndDragEvent = TClosure<TObject*, TObject*, int, int>;
