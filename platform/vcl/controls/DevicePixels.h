// The one place where the class library's pixels meet Qt's, internal to this layer. Controls are
// placed, sized and given font heights in device pixels, the pixels of the screen, as the panel's
// GL window and the scene's viewport are; Qt places widgets in device-independent pixels, which it
// multiplies by the screen's scale (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS, Xft.dpi).
#pragma once

class QFont;
class QPoint;
class QPointF;
class QRect;
class QSize;
class QWidget;
class TFont;

namespace openglpanel::vcl::device_pixels {

// Device pixels per Qt pixel on the primary screen; 1 before the toolkit's application exists.
double Scale();
// Device pixels per unit of a native window's surface on Wayland: the first output's scale, which
// device pixels count at, whatever scale the toolkit gives a surface for the output it is on.
int PerSurfaceUnit();
// A rectangle of device pixels in Qt's pixels. Its edges are converted, not its size, so that
// controls that touch in device pixels touch in Qt's.
QRect ToQt(int left, int top, int width, int height);
// A size in Qt's pixels in device pixels, rounded as Qt rounds a native window's size: a control
// whose size came back this way has exactly its native window's size.
int FromQt(int qtPixels);
// A coordinate of device pixels in Qt's pixels.
int ToQt(int devicePixels);
QSize FromQt(const QSize& qtSize);
// A point of the screen as the toolkit gives it (a pointer event's or the cursor's global position,
// in Qt's pixels) in the widget's own device pixels, as its control's mouse and drag events report
// points. Every pointer position is converted here, so that a press and a drop at the same place of
// a control report the same numbers.
QPoint FromQtGlobal(const QWidget* widget, const QPointF& global);
// A font whose height is in device pixels, as Qt draws it at that height on this screen.
QFont ToQt(const TFont& font);

} // namespace openglpanel::vcl::device_pixels
