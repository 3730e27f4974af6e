/*
 * Runs a drawing in OpenGL's feedback mode and parses the floats it writes into primitives, each a
 * kind and its vertices with window position, RGBA colour and four texture coordinates.
 * WindowToObject keeps the model-view, projection and viewport in force when Current is called and
 * undoes or repeats the window transform with them through GLU, so it must be taken under the
 * matrices the drawing used. UseOrthographicView resets both matrices and leaves the model-view
 * one selected.
 */
#include "tests/scene/Feedback.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

namespace {

// GL_3D_COLOR_TEXTURE gives three window coordinates, four colour components and four texture
// coordinates per vertex.
constexpr std::size_t kFloatsPerVertex = 3 + 4 + 4;

FeedbackVertex ReadVertex(const GLfloat* values)
{
    FeedbackVertex vertex{};
    std::copy(values, values + 3, vertex.window);
    std::copy(values + 3, values + 7, vertex.colour);
    std::copy(values + 7, values + 11, vertex.texture);
    return vertex;
}

} // namespace

std::vector<FeedbackPrimitive> CaptureFeedbackPrimitives(const std::function<void()>& draw,
                                                         std::size_t capacity)
{
    std::vector<GLfloat> buffer(capacity);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    // Leaving feedback mode returns the number of floats written, or a negative count when the
    // buffer overflowed, in which case the loop below reads nothing.
    const GLint used = glRenderMode(GL_RENDER);
    EXPECT_GE(used, 0) << "feedback buffer overflow";

    std::vector<FeedbackPrimitive> primitives;
    for (std::size_t i = 0; i < static_cast<std::size_t>(std::max(used, 0));) {
        const auto token = static_cast<GLenum>(buffer[i++]);
        FeedbackPrimitive primitive;
        std::size_t count = 0;
        switch (token) {
        case GL_POINT_TOKEN:
            primitive.kind = FeedbackPrimitive::Point;
            count = 1;
            break;
        case GL_LINE_TOKEN:
        case GL_LINE_RESET_TOKEN:
            primitive.kind = FeedbackPrimitive::Line;
            count = 2;
            break;
        case GL_POLYGON_TOKEN:
            primitive.kind = FeedbackPrimitive::Polygon;
            // A polygon token is followed by its vertex count, e.g. 3 for a triangle, and then
            // that many vertices.
            count = static_cast<std::size_t>(buffer[i++]);
            break;
        case GL_BITMAP_TOKEN:
        case GL_DRAW_PIXEL_TOKEN:
        case GL_COPY_PIXEL_TOKEN:
            count = 1;
            break;
        case GL_PASS_THROUGH_TOKEN:
            // Its one value is skipped; like the pixel tokens above, it leaves the kind Other,
            // here with no vertices.
            ++i;
            break;
        default:
            // After an unknown token the place of the next one cannot be known, so parsing stops
            // with what has been read.
            ADD_FAILURE() << "unknown feedback token " << token;
            return primitives;
        }
        for (std::size_t v = 0; v < count; ++v, i += kFloatsPerVertex) {
            primitive.vertices.push_back(ReadVertex(&buffer[i]));
        }
        primitives.push_back(std::move(primitive));
    }
    return primitives;
}

WindowToObject WindowToObject::Current()
{
    WindowToObject transform;
    glGetDoublev(GL_MODELVIEW_MATRIX, transform.modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, transform.projection);
    glGetIntegerv(GL_VIEWPORT, transform.viewport);
    return transform;
}

Point3 WindowToObject::operator()(const FeedbackVertex& vertex) const
{
    Point3 point{};
    gluUnProject(vertex.window[0], vertex.window[1], vertex.window[2], modelview, projection, viewport,
                 &point.x, &point.y, &point.z);
    return point;
}

Point3 WindowToObject::Project(const Point3& point) const
{
    Point3 window{};
    gluProject(point.x, point.y, point.z, modelview, projection, viewport, &window.x, &window.y, &window.z);
    return window;
}

void UseOrthographicView(double halfSize)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-halfSize, halfSize, -halfSize, halfSize, -halfSize, halfSize);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}
