// The panel's font records: one display list per character code of a contiguous range, made from
// a window-system font. Destroying a record deletes its lists in whatever context is current.
#pragma once

#include "platform/wintypes/WinTypes.h"

struct OPENGLPANEL_API OpenGLFont2D {
    int FirstGlyph;
    int NumGlyphs;
    unsigned ListBase;
    ~OpenGLFont2D();
};

struct OPENGLPANEL_API OpenGLFont3D {
    int FirstGlyph;
    int NumGlyphs;
    unsigned ListBase;
    float Extrusion;
    GLYPHMETRICSFLOAT* Metrics; // NumGlyphs entries, owned
    ~OpenGLFont3D();
};
