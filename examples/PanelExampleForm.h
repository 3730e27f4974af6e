// The example's only form: one OpenGL panel filling the client area, showing a spinning triangle,
// a title in the panel's bitmap font and a word in its outline font, redrawn by a timer. Dragging
// with the left button turns the scene; the right button opens the view's menu. Buttons under it
// save what the panel shows as a BMP file and print it on the default printer.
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
    void PrintClick(TObject* Sender);
    void PanelMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void PanelMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void ResetViewClick(TObject* Sender);
    void CreateViewMenu();

    void SetUpProjection(int width, int height);
    void DrawTriangle();
    void DrawTitle();
    void DrawWord();
    int MeasureTitleWidth();

    TOpenGLPanel* panel;
    TTimer* timer;
    TButton* saveButton;
    TSaveDialog* saveDialog;
    TButton* printButton;
    TPopupMenu* viewMenu = nullptr;
    float angle = 0.0f;
    int titleTopMargin = 0;           // pixels on this screen
    float turnX = 0.0f, turnY = 0.0f; // degrees the user turned the scene, about x and y
    int lastX = 0, lastY = 0;         // where the pointer was at the last press or move
    int titleWidth = 0;               // pixels, measured once the bitmap font exists
    double wordSize[3] = {};          // em units: width, height, depth
};
