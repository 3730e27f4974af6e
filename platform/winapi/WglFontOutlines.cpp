// wglUseFontOutlinesA: glyph outlines in em units, as closed lines or as extruded solids with
// normals, one display list per glyph, each ending by moving on by the glyph's advance.
#include "platform/fonts/FontGlyphMesh.h"
#include "platform/fonts/FontGlyphOutline.h"
#include "platform/winapi/FontCalls.h"
#include "platform/winapi/LastError.h"
#include "platform/winapi/WglFontLists.h"

#include "platform/winapi/CallEntry.h"

#include <GL/gl.h>

#include <cmath>

using namespace openglpanel::winapi;
using namespace openglpanel::fonts;

namespace {

// A closed strip per contour draws the same pixels as a line loop. Mesa 22's display lists
// drop every line loop after the first in feedback and selection modes, so loops are not used.
void EmitContourLines(const std::vector<OutlineContour>& contours)
{
    for (const OutlineContour& contour : contours) {
        glBegin(GL_LINE_STRIP);
        for (const OutlinePoint& p : contour)
            glVertex3d(p.x, p.y, 0);
        glVertex3d(contour.front().x, contour.front().y, 0);
        glEnd();
    }
}

void EmitTriangles(const std::vector<MeshTriangle>& triangles, double nz)
{
    if (triangles.empty())
        return;
    glNormal3d(0, 0, nz);
    glBegin(GL_TRIANGLES);
    for (const MeshTriangle& triangle : triangles)
        for (const MeshVertex& v : triangle.corner)
            glVertex3d(v.x, v.y, v.z);
    glEnd();
}

void EmitMesh(const GlyphMesh& mesh)
{
    // The faces are wound counter-clockwise; say so, whatever winding the caller had set.
    glFrontFace(GL_CCW);
    EmitTriangles(mesh.front, 1);
    EmitTriangles(mesh.back, -1);
    if (mesh.sides.empty())
        return;
    glBegin(GL_QUADS);
    for (const MeshQuad& quad : mesh.sides) {
        glNormal3d(quad.normal.x, quad.normal.y, quad.normal.z);
        for (const MeshVertex& v : quad.corner)
            glVertex3d(v.x, v.y, v.z);
    }
    glEnd();
}

// Compiles one glyph's list and fills its metrics; false when FreeType or GLU cannot build it
// (the list then only moves on by what is known of the advance).
bool CompileOutlineGlyph(const FontFace& font, unsigned code, GLuint list, double deviation, double extrusion,
                         int format, GLYPHMETRICSFLOAT& metrics)
{
    const auto glyph = LoadGlyphOutline(font, code, deviation);
    GlyphMesh mesh;
    const bool built =
        glyph && (format == WGL_FONT_LINES || BuildGlyphMesh(glyph->contours, extrusion, mesh));
    metrics = glyph ? glyph->metrics : GLYPHMETRICSFLOAT{};

    glNewList(list, GL_COMPILE);
    if (built) {
        if (format == WGL_FONT_LINES)
            EmitContourLines(glyph->contours);
        else
            EmitMesh(mesh);
    }
    glTranslatef(metrics.gmfCellIncX, metrics.gmfCellIncY, 0);
    glEndList();
    return built;
}

} // namespace

BOOL wglUseFontOutlinesA(HDC dc, DWORD first, DWORD count, DWORD listBase, FLOAT deviation, FLOAT extrusion,
                         int format, GLYPHMETRICSFLOAT* metrics)
{
    const CallEntry call("wglUseFontOutlinesA");
    if (call.Refused())
        return FALSE;
    if ((format != WGL_FONT_LINES && format != WGL_FONT_POLYGONS) || !(extrusion >= 0) ||
        std::isinf(extrusion) || std::isnan(deviation)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!CanBuildGlyphLists(dc, listBase))
        return FALSE;
    const auto face = OpenSelectedFace(dc);
    if (!face)
        return FALSE;

    bool allBuilt = true;
    for (DWORD i = 0; i < count; ++i) {
        GLYPHMETRICSFLOAT glyphMetrics{};
        allBuilt &=
            CompileOutlineGlyph(*face, first + i, listBase + i, deviation, extrusion, format, glyphMetrics);
        if (metrics != nullptr)
            metrics[i] = glyphMetrics;
    }
    if (!allBuilt) {
        SetLastError(ERROR_GEN_FAILURE);
        return FALSE;
    }
    return TRUE;
}
