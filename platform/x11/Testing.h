// What the tests read of the layer's state, and the layer itself never does: kept out of the
// headers the layer's code includes.
#pragma once

#include "platform/wintypes/Records.h"

namespace openglpanel::x11 {

class XConnection;

// X errors that arrived while no trap was open (swallowed, not fatal).
int UnexpectedXErrorCount();

// Whether the connection's display has the screen's pixel-format table, there or on its way;
// whether it is there, made or prepared to the end. False without a display.
bool PixelFormatsAsked(const XConnection& connection, int screen);
bool PixelFormatsReady(const XConnection& connection, int screen);

// Whether the layer keeps a record for the display (DisplayRecord); only the address is read, so
// a display already closed may be asked.
bool DisplayRecordKept(XDisplay* display);

// What the shared-memory reads of a display have found so far.
enum class SharedMemoryState {
    NotTried,    // no read yet, or none since the display's segment was released
    Attached,    // a segment is attached: reads go through it
    Unavailable, // the server offers no MIT-SHM or refused the segment: reads go through XGetImage
};
SharedMemoryState SharedMemoryStateOf(XDisplay* display);
// The id of the display's segment while one is attached; -1 otherwise.
int SharedMemorySegmentOf(XDisplay* display);

} // namespace openglpanel::x11
