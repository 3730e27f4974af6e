// The paint cycle: OnPaint and OnResize raised with the context current, the buffer swap, and the
// operations that let other code make the context current, swap and share display lists.
#include "glpanel/OpenGLPanel.h"

// Without a context (its creation failed, or the window is gone) a repaint does nothing: the
// failure was reported once when the window was made, not again every frame.
void TOpenGLPanel::Paint()
{
    if (!OnPaint) {
        return;
    }
    if (PanelRC == nullptr) {
        return;
    }
    HPALETTE kept = nullptr;
    if (PanelPalette != nullptr) {
        kept = SelectPalette(PanelDC, PanelPalette, FALSE);
        if (RealizePalette(PanelDC) == GDI_ERROR) {
            ReportLastError("RealizePalette:");
            return;
        }
    }
    if (!wglMakeCurrent(PanelDC, PanelRC)) {
        ReportLastError("wglMakeCurrent:");
        return;
    }
    OnPaint(this);
    if (FGLSwapBuffers == Auto && HasBackBuffer) {
        ::SwapBuffers(PanelDC);
    }
    if (kept != nullptr) {
        SelectPalette(PanelDC, kept, TRUE);
    }
    wglMakeCurrent(nullptr, nullptr);
}

// OnResize is raised only while there is a context to make current: before the window exists a
// size change has nothing to draw into.
void TOpenGLPanel::Resize()
{
    TCustomPanel::Resize();
    if (!OnResize || PanelRC == nullptr) {
        return;
    }
    if (!wglMakeCurrent(PanelDC, PanelRC)) {
        ReportLastError("wglMakeCurrent:");
        return;
    }
    OnResize(this);
    wglMakeCurrent(nullptr, nullptr);
}

void TOpenGLPanel::MakeOpenGLPanelCurrent()
{
    if (!wglMakeCurrent(PanelDC, PanelRC)) {
        ReportLastError("wglMakeCurrent:");
    }
}

void TOpenGLPanel::MakeOpenGLPanelNotCurrent()
{
    wglMakeCurrent(nullptr, nullptr);
}

void TOpenGLPanel::SwapBuffers()
{
    if (HasBackBuffer) {
        ::SwapBuffers(PanelDC);
    }
}

// The other panel's context joins this one's lists, not the reverse.
bool TOpenGLPanel::PanelShareLists(TOpenGLPanel* OtherPanel)
{
    return wglShareLists(PanelRC, OtherPanel->PanelRC) != FALSE;
}
