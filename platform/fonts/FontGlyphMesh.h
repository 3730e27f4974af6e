// The solid of an outline glyph: front face tessellated by GLU at z = 0, the same face turned
// round at z = -extrusion, and side walls joining the contours. Built into plain vectors (the GLU
// tessellator needs no GL context), so that its geometry can be checked on its own.
#pragma once

#include "platform/fonts/FontOutlineFlattening.h"

#include <vector>

namespace openglpanel::fonts {

struct MeshVertex {
    double x = 0;
    double y = 0;
    double z = 0;
};

struct MeshTriangle {
    MeshVertex corner[3];
};

// A side wall along one contour edge, counter-clockwise seen from outside, with its outward normal.
struct MeshQuad {
    MeshVertex corner[4];
    MeshVertex normal;
};

struct GlyphMesh {
    std::vector<MeshTriangle> front; // z = 0, counter-clockwise seen from +z; normal (0, 0, 1)
    std::vector<MeshTriangle> back;  // z = -extrusion, counter-clockwise seen from -z; normal (0, 0, -1)
    std::vector<MeshQuad> sides;     // empty when extrusion is 0
};

// Fills mesh from closed contours filled by the non-zero winding rule, either orientation
// (TrueType runs its outer contours clockwise, CFF counter-clockwise). False when the
// tessellator rejects the contours; mesh then holds what was built before the error.
bool BuildGlyphMesh(const std::vector<OutlineContour>& contours, double extrusion, GlyphMesh& mesh);

} // namespace openglpanel::fonts
