// What the two glyph-list builders share: the checks made before any list is touched, and the
// face of the font selected into the device context.
#pragma once

#include "platform/fonts/FontFace.h"

#include <memory>

namespace openglpanel::winapi {

// False, with the last error set, when dc is not a live device context, no GL context is current, the caller
// is itself compiling a list, or listBase is 0 (list 0 does not exist: its commands would run at once).
bool CanBuildGlyphLists(HDC dc, DWORD listBase);

// The face of the font selected into dc; null, with ERROR_GEN_FAILURE, when none can be opened.
std::unique_ptr<fonts::FontFace> OpenSelectedFace(HDC dc);

} // namespace openglpanel::winapi
