// Stands in for GDI's CreateFontIndirectA and WGL's glyph-list builders, over FreeType and
// fontconfig. Glyph codes are 8-bit Windows-1252 text. Not implemented: LOGFONTA's width,
// escapement, orientation, underline and strike-out; synthetic bold or italic for faces that
// lack them (fontconfig then gives the regular face).
#pragma once

#include "platform/wintypes/WinTypes.h"

// typedef, not using, and (void) for no arguments: these headers are read as C too.
// NOLINTBEGIN(modernize-use-using,modernize-redundant-void-arg)

OPENGLPANEL_C_BEGIN

// A new logical font holding a copy of *logFont (GetObjectA gives it back); null with
// ERROR_INVALID_PARAMETER for a null argument. DeleteObject frees it.
OPENGLPANEL_API HFONT CreateFontIndirectA(const LOGFONTA* logFont);

// One display list per code in [first, first + count), from listBase on: the glyph of the font
// selected into dc (the default sans face at 12 pixels when none is), rendered 1-bit at the
// font's pixel size and drawn with glBitmap at the raster position, which it then moves on by the
// glyph's advance. Needs a current GL context. FALSE with ERROR_INVALID_HANDLE for a dead DC or
// no current context, ERROR_INVALID_PARAMETER for list 0 or while a list is being compiled,
// ERROR_GEN_FAILURE when no face can be opened or a glyph cannot be rendered.
OPENGLPANEL_API BOOL wglUseFontBitmapsA(HDC dc, DWORD first, DWORD count, DWORD listBase);

// As wglUseFontBitmapsA, with the glyphs as geometry in em units (the em square is 1.0), curves
// within deviation of the true shapes (0 or less: one design unit of the face):
// - WGL_FONT_LINES: one closed line per contour, at z = 0;
// - WGL_FONT_POLYGONS: the front face at z = 0 (normal +z), and when extrusion > 0 the back face
//   at z = -extrusion (normal -z) and side walls with outward normals; all wound counter-clockwise
//   seen from outside, and the list sets glFrontFace(GL_CCW) for them.
// Each list ends with glTranslatef(advance, 0, 0). metrics, when not null, receives count
// entries: the ink box and its top-left corner, the advance; a blank glyph has a 0 × 0 box at the
// origin. Also fails with ERROR_INVALID_PARAMETER for another format or a negative extrusion.
OPENGLPANEL_API BOOL wglUseFontOutlinesA(HDC dc, DWORD first, DWORD count, DWORD listBase, FLOAT deviation,
                                         FLOAT extrusion, int format, GLYPHMETRICSFLOAT* metrics);

OPENGLPANEL_C_END
// NOLINTEND(modernize-use-using,modernize-redundant-void-arg)
