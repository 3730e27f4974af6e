// Where a Wayland compositor shows this process's surfaces, read from weston's scene graph (weston
// started with --debug): a client is not told where its windows are.
#pragma once

#include <QRect>

// The place of this process's first sub-surface (a GL control's own surface) on the desktop, in
// its logical pixels, once the compositor shows it at `size` (within 5 s, the toolkit's events
// processed meanwhile); an empty rectangle when it does not.
QRect CompositorPlaceOfFirstSubsurface(QSize size);
