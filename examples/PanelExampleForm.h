// The example's only form: one OpenGL panel filling the client area, showing a spinning triangle,
// a title in the panel's bitmap font and a word in its outline font, redrawn by a timer; a button
// under it saves what the panel shows as a BMP file.
#pragma once

#include "glpanel/OpenGLPanel.h"
#include "platform/vcl/Vcl.h"

class TPanelExampleForm : public TForm {
public:
    explicit TPanelExampleForm(TComponent* Owner);
    const char* ClassName() const override { return "TPanelExampleForm"; }

private:
    void PanelInit(TObject* Sender);
    void PanelResize(TObject* Sender);
    void PanelPaint(TObject* Sender);
    void TimerTick(TObject* Sender);
    void SaveClick(TObject* Sender);

    void SetUpProjection(int width, int height);
    void DrawTriangle();
    void DrawTitle();
    void DrawWord();
    int MeasureTitleWidth();

    TOpenGLPanel* panel;
    TTimer* timer;
    TButton* saveButton;
    TSaveDialog* saveDialog;
    float angle = 0.0f;
    int titleTopMargin = 0;  // pixels on this screen
    int titleWidth = 0;      // pixels, measured once the bitmap font exists
    double wordSize[3] = {}; // em units: width, height, depth
};
