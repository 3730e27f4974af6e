#include "platform/vcl/controls/DevicePixels.h"

#include "platform/vcl/graphics/Font.h"

#include <QFont>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <qpa/qplatformscreen.h>

#include <algorithm>
#include <cmath>

namespace openglpanel::vcl::device_pixels {

double Scale()
{
    const QScreen* screen = qGuiApp != nullptr ? QGuiApplication::primaryScreen() : nullptr;
    return screen != nullptr ? screen->devicePixelRatio() : 1.0;
}

// The platform's own scale of the screen, without the one the toolkit is told (QT_SCALE_FACTOR),
// which scales the surface's units as well.
int PerSurfaceUnit()
{
    const QScreen* screen = qGuiApp != nullptr ? QGuiApplication::primaryScreen() : nullptr;
    return screen != nullptr ? std::max(1, qRound(screen->handle()->devicePixelRatio())) : 1;
}

namespace {
int EdgeToQt(int device, double scale)
{
    return static_cast<int>(std::lround(device / scale));
}
} // namespace

QRect ToQt(int left, int top, int width, int height)
{
    const double scale = Scale();
    const int qtLeft = EdgeToQt(left, scale);
    const int qtTop = EdgeToQt(top, scale);
    return {qtLeft, qtTop, EdgeToQt(left + width, scale) - qtLeft, EdgeToQt(top + height, scale) - qtTop};
}

int FromQt(int qtPixels)
{
    return qRound(qtPixels * Scale());
}

int ToQt(int devicePixels)
{
    return EdgeToQt(devicePixels, Scale());
}

QSize FromQt(const QSize& qtSize)
{
    return {FromQt(qtSize.width()), FromQt(qtSize.height())};
}

QPoint FromQtGlobal(const QWidget* widget, const QPointF& global)
{
    return (widget->mapFromGlobal(global) * Scale()).toPoint();
}

// Qt takes whole pixel sizes: at a fractional scale the character height is the nearest one Qt
// can draw.
QFont ToQt(const TFont& font)
{
    QFont qtFont = font.ToQFont();
    qtFont.setPixelSize(std::max(1, EdgeToQt(qtFont.pixelSize(), Scale())));
    qtFont.setStretch(WindowsFaceStretch(font.Name(), qtFont.pixelSize()));
    return qtFont;
}

} // namespace openglpanel::vcl::device_pixels
