/*
 * The global Screen points at one static TScreen, whose PixelsPerInch rounds 96 × device scale:
 * 1.25 gives 120.
 */
#include "platform/vcl/forms/Screen.h"

#include "platform/vcl/controls/DevicePixels.h"

#include <cmath>

using namespace openglpanel::vcl;

namespace {
TScreen theScreen;
constexpr int kDesignPixelsPerInch = 96;
} // namespace

TScreen* Screen = &theScreen;

int TScreen::PixelsPerInch() const
{
    return static_cast<int>(std::lround(kDesignPixelsPerInch * device_pixels::Scale()));
}
