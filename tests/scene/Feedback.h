// OpenGL's feedback mode for the scene's tests: what a drawing sends to the rasteriser, as
// primitives of vertices with window position, colour and texture coordinates, and the way back
// from window positions to the coordinates the drawing was given in.
#pragma once

#include <GL/gl.h>

#include <functional>
#include <vector>

struct FeedbackVertex {
    GLfloat window[3];
    GLfloat colour[4];
    GLfloat texture[4];
};

struct FeedbackPrimitive {
    enum Kind { Point, Line, Polygon, Other } kind = Other;
    std::vector<FeedbackVertex> vertices;
};

// Runs draw in feedback mode (GL_3D_COLOR_TEXTURE) with the current context; capacity is the
// size of the feedback buffer in floats, eleven to a vertex.
std::vector<FeedbackPrimitive> CaptureFeedbackPrimitives(const std::function<void()>& draw,
                                                         std::size_t capacity = 1 << 18);

struct Point3 {
    double x, y, z;
};

// The matrices and viewport in force when it was made: window coordinates back to the object
// coordinates of that model-view matrix.
class WindowToObject {
public:
    static WindowToObject Current();
    Point3 operator()(const FeedbackVertex& vertex) const;
    // The window position of an object point.
    Point3 Project(const Point3& point) const;

private:
    GLdouble modelview[16];
    GLdouble projection[16];
    GLint viewport[4];
};

// An orthographic view of the box |x|, |y|, |z| <= halfSize with an identity model-view matrix,
// so that nothing of a drawing that fits in it is clipped away.
void UseOrthographicView(double halfSize);
