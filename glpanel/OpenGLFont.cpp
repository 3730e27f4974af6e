// The font records' destructors: the lists go in whatever context is current, which the owner
// makes sure is the panel's own or one sharing its lists.
#include "glpanel/OpenGLFont.h"

#include <GL/gl.h>

OpenGLFont2D::~OpenGLFont2D()
{
    glDeleteLists(ListBase, NumGlyphs);
}

OpenGLFont3D::~OpenGLFont3D()
{
    delete[] Metrics;
    glDeleteLists(ListBase, NumGlyphs);
}
