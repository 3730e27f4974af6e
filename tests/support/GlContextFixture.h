// A fresh GLX context for each test, current while it runs, on a small mapped X window kept for the
// whole run. Tests that need real OpenGL (display lists, feedback mode, pixels) derive their
// fixture from it.
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

class GlContextFixture : public ::testing::Test {
public:
    static constexpr int windowWidth = 256;
    static constexpr int windowHeight = 256;

protected:
    void SetUp() override;
    void TearDown() override;

    // Leaves no context current, and makes the fixture's current again.
    void ReleaseCurrent();
    void MakeCurrent();

    // Projection where one unit is one pixel of the window, origin at its lower left corner.
    void UsePixelProjection() const;
    // Runs draw in feedback mode and returns the buffer GL filled (type as for glFeedbackBuffer).
    std::vector<GLfloat> CaptureFeedback(GLenum type, const std::function<void()>& draw) const;

private:
    void* context = nullptr; // a GLXContext
};
