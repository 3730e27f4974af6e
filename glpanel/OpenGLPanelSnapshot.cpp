// Snapshots of the panel: the panel repainted and what its window shows copied through the window
// system into a bitmap (never read from the OpenGL frame buffer), then written as a BMP file.
#include "glpanel/OpenGLPanel.h"

void TOpenGLPanel::CaptureInto(TBitmap& bitmap)
{
    bitmap.SetHeight(Height());
    bitmap.SetWidth(Width());
    BringToFront();
    Paint();
    const TRect client = Rect(0, 0, Width(), Height());
    bitmap.Canvas()->CopyRect(client, Canvas(), client);
}

void TOpenGLPanel::SaveOpenGLPanelToFile(const AnsiString& FileName)
{
    TBitmap bitmap;
    CaptureInto(bitmap);
    bitmap.SaveToFile(FileName);
}
