// The modern example's only form: one OpenGL panel filling the client area with a core 3.3
// context, four samples per pixel, an sRGB colour buffer and debug output, showing a compass rose
// drawn by shaders from a vertex buffer and turned by a timer. Its many thin points and its ring
// have slanted and curved edges, which multisampling smooths.
#pragma once

#include "examples/GlFunctions.h"
#include "glpanel/OpenGLPanel.h"
#include "platform/vcl/Vcl.h"

class TModernPanelExampleForm : public TForm {
public:
    explicit TModernPanelExampleForm(TComponent* Owner);
    const char* ClassName() const override { return "TModernPanelExampleForm"; }

private:
    void PanelInit(TObject* Sender);
    void PanelResize(TObject* Sender);
    void PanelPaint(TObject* Sender);
    void TimerTick(TObject* Sender);

    void InstallDebugOutput();
    void BuildProgram();
    void BuildRose();
    void ReportContext();
    void SetUpViewport();

    TOpenGLPanel* panel;
    TTimer* timer;
    // Everything below belongs to the panel's present context, made again in each OnInit: a new
    // window brings a new context, and the old one's objects went with it.
    GlFunctions gl;
    bool ready = false; // OnInit went through
    GLuint program = 0;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLsizei vertexCount = 0;
    GLint turnLocation = -1;
    GLint scaleLocation = -1;
    float scaleX = 1.0f, scaleY = 1.0f; // keep the rose round in a panel of any shape
    float angle = 0.0f;                 // degrees
};
