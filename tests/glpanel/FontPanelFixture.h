// A shown panel whose default fonts were built when its window was made (3D and 2D enabled, the
// stock properties: "Arial" at -9, codes 32 to 127), with its context current during each test.
#pragma once

#include "PanelFixture.h"

#include "platform/vcl/graphics/Font.h"

#include <cstddef>
#include <vector>

class FontPanelTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        panel = AddPanel(log);
        panel->SetFont3D_Enabled(true);
        panel->SetFont2D_Enabled(true);
        ShowForm();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(log.Count("init"), 1);
        panel->MakeOpenGLPanelCurrent();
        ASSERT_NE(wglGetCurrentContext(), nullptr);
        glViewport(0, 0, 160, 120);
    }
    void TearDown() override
    {
        if (panel != nullptr)
            panel->MakeOpenGLPanelNotCurrent();
        PanelTest::TearDown();
    }

    OpenGLFont3D* DefaultFont3D() { return TOpenGLPanelProbe::DefaultFont3D(*panel); }
    OpenGLFont2D* DefaultFont2D() { return TOpenGLPanelProbe::DefaultFont2D(*panel); }

    // Em units of a few glyphs side by side, all inside the view.
    static void UseTextProjection()
    {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-0.5, 4.5, -1, 2, -2, 2);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    // Number of polygons and lines that drawing gives in feedback mode.
    static int PrimitivesDrawn(const std::function<void()>& draw)
    {
        std::vector<GLfloat> buffer(1 << 20);
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_2D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        draw();
        const GLint used = glRenderMode(GL_RENDER);
        EXPECT_GE(used, 0) << "feedback buffer overflow";
        int primitives = 0;
        for (GLint at = 0; at < used;) {
            const auto token = static_cast<GLenum>(buffer[static_cast<std::size_t>(at)]);
            if (token == GL_POLYGON_TOKEN) {
                const auto count = static_cast<GLint>(buffer[static_cast<std::size_t>(at) + 1]);
                at += 2 + 2 * count;
            } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
                at += 5;
            } else { // points, bitmaps, pixels: one vertex
                at += token == GL_PASS_THROUGH_TOKEN ? 2 : 3;
            }
            ++primitives;
        }
        return primitives;
    }
    static GLfloat ModelViewX()
    {
        GLfloat matrix[16] = {};
        glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
        return matrix[12];
    }
    static GLfloat RasterX()
    {
        GLfloat position[4] = {};
        glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
        return position[0];
    }

    EventLog log;
    TOpenGLPanel* panel = nullptr;
};
