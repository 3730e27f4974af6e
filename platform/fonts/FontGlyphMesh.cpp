// Tessellates a glyph's contours with GLU into the front and back faces of its solid and joins
// the contours with side walls; plain vectors, no GL context needed.
#include "platform/fonts/FontGlyphMesh.h"

#include <GL/glu.h>

#include <cmath>
#include <deque>
#include <memory>

namespace openglpanel::fonts {

namespace {

using TessCallback = void (*)();

// One tessellation: GLU hands back vertex pointers, so every vertex it may see lives in a deque
// (stable addresses) until the glyph is done, those made by the combine callback included.
struct FrontTessellation {
    std::deque<MeshVertex> vertices;
    std::vector<MeshTriangle>* triangles = nullptr;
    const MeshVertex* pending[3] = {};
    int pendingCount = 0;
    bool failed = false;

    static void Begin(GLenum, void*) {}
    static void EdgeFlag(GLboolean, void*) {} // registered so that GLU gives plain triangles
    static void Vertex(void* vertex, void* data)
    {
        auto* self = static_cast<FrontTessellation*>(data);
        self->pending[self->pendingCount++] = static_cast<const MeshVertex*>(vertex);
        if (self->pendingCount < 3)
            return;
        self->pendingCount = 0;
        MeshTriangle triangle{{*self->pending[0], *self->pending[1], *self->pending[2]}};
        const MeshVertex &a = triangle.corner[0], &b = triangle.corner[1], &c = triangle.corner[2];
        if ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y) < 0)
            std::swap(triangle.corner[1], triangle.corner[2]);
        self->triangles->push_back(triangle);
    }
    static void End(void* data) { static_cast<FrontTessellation*>(data)->pendingCount = 0; }
    static void Combine(GLdouble coords[3], void* [4], GLfloat[4], void** out, void* data)
    {
        auto* self = static_cast<FrontTessellation*>(data);
        self->vertices.push_back({coords[0], coords[1], coords[2]});
        *out = &self->vertices.back();
    }
    static void Error(GLenum, void* data) { static_cast<FrontTessellation*>(data)->failed = true; }
};

struct TessellatorDeleter {
    void operator()(GLUtesselator* tess) const { gluDeleteTess(tess); }
};

bool TessellateFront(const std::vector<OutlineContour>& contours, std::vector<MeshTriangle>& triangles)
{
    std::unique_ptr<GLUtesselator, TessellatorDeleter> tess(gluNewTess());
    if (!tess)
        return false;
    FrontTessellation state;
    state.triangles = &triangles;
    gluTessCallback(tess.get(), GLU_TESS_BEGIN_DATA,
                    reinterpret_cast<TessCallback>(&FrontTessellation::Begin));
    gluTessCallback(tess.get(), GLU_TESS_EDGE_FLAG_DATA,
                    reinterpret_cast<TessCallback>(&FrontTessellation::EdgeFlag));
    gluTessCallback(tess.get(), GLU_TESS_VERTEX_DATA,
                    reinterpret_cast<TessCallback>(&FrontTessellation::Vertex));
    gluTessCallback(tess.get(), GLU_TESS_END_DATA, reinterpret_cast<TessCallback>(&FrontTessellation::End));
    gluTessCallback(tess.get(), GLU_TESS_COMBINE_DATA,
                    reinterpret_cast<TessCallback>(&FrontTessellation::Combine));
    gluTessCallback(tess.get(), GLU_TESS_ERROR_DATA,
                    reinterpret_cast<TessCallback>(&FrontTessellation::Error));
    gluTessProperty(tess.get(), GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
    gluTessNormal(tess.get(), 0, 0, 1);

    gluTessBeginPolygon(tess.get(), &state);
    for (const OutlineContour& contour : contours) {
        gluTessBeginContour(tess.get());
        for (const OutlinePoint& p : contour) {
            state.vertices.push_back({p.x, p.y, 0});
            MeshVertex& v = state.vertices.back();
            gluTessVertex(tess.get(), &v.x, &v);
        }
        gluTessEndContour(tess.get());
    }
    gluTessEndPolygon(tess.get());
    return !state.failed;
}

void BuildSides(const std::vector<OutlineContour>& contours, double extrusion, std::vector<MeshQuad>& sides)
{
    // The ink lies left of counter-clockwise outer contours (CFF) and right of clockwise ones
    // (TrueType); holes run the other way, so one rule per glyph gives every wall's outside.
    double area = 0;
    for (const OutlineContour& contour : contours)
        area += TwiceSignedArea(contour);
    const bool inkOnLeft = area > 0;
    const double z = -extrusion;
    for (const OutlineContour& contour : contours) {
        for (std::size_t i = 0, n = contour.size(); i < n; ++i) {
            const OutlinePoint a = contour[i], b = contour[(i + 1) % n];
            const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
            if (length == 0)
                continue;
            MeshQuad quad;
            // (a,0) (b,0) (b,-e) (a,-e) turns counter-clockwise seen from the left of a→b.
            if (inkOnLeft) {
                quad.normal = {dy / length, -dx / length, 0};
                quad.corner[0] = {a.x, a.y, 0};
                quad.corner[1] = {a.x, a.y, z};
                quad.corner[2] = {b.x, b.y, z};
                quad.corner[3] = {b.x, b.y, 0};
            } else {
                quad.normal = {-dy / length, dx / length, 0};
                quad.corner[0] = {a.x, a.y, 0};
                quad.corner[1] = {b.x, b.y, 0};
                quad.corner[2] = {b.x, b.y, z};
                quad.corner[3] = {a.x, a.y, z};
            }
            sides.push_back(quad);
        }
    }
}

} // namespace

bool BuildGlyphMesh(const std::vector<OutlineContour>& contours, double extrusion, GlyphMesh& mesh)
{
    mesh = {};
    if (!TessellateFront(contours, mesh.front))
        return false;
    if (extrusion == 0)
        return true;
    mesh.back.reserve(mesh.front.size());
    for (const MeshTriangle& triangle : mesh.front) {
        MeshTriangle turned{{triangle.corner[0], triangle.corner[2], triangle.corner[1]}};
        for (MeshVertex& v : turned.corner)
            v.z = -extrusion;
        mesh.back.push_back(turned);
    }
    BuildSides(contours, extrusion, mesh.sides);
    return true;
}

} // namespace openglpanel::fonts
