// The opt-in trace of ChoosePixelFormat: with BATEAU_TRACE_PIXEL_FORMATS=1 in the environment,
// every candidate format is listed on standard error with its values and its score, then the one
// chosen, so that a user's report shows why a format was chosen on their driver.
#pragma once

#include "platform/wintypes/WindowSystem.h"

#include <span>
#include <string>

namespace openglpanel::winapi {

// True when BATEAU_TRACE_PIXEL_FORMATS is set to anything but empty or "0".
bool PixelFormatTraceWanted();

// The trace of one choice: the request, one line per format (1-based, as ChoosePixelFormat
// numbers them) with its GLX visual, buffers and score or why it does not qualify (multisampled
// formats never do), and the chosen index (0: none).
std::string PixelFormatChoiceTrace(const PIXELFORMATDESCRIPTOR& request,
                                   std::span<const wintypes::PixelFormatOffer> candidates, int chosen);

} // namespace openglpanel::winapi
