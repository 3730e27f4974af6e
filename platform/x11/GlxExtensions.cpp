/*
 * Answers what a screen's GLX offers from the display's record, which asks the server once per
 * screen and keeps the answer.
 */
#include "platform/x11/GlxExtensions.h"

#include "platform/x11/DisplayRecord.h"

namespace openglpanel::x11 {

bool GlxOffers(XDisplay* display, int screen, const char* extension)
{
    // Null only for a null display, which then offers nothing.
    const std::shared_ptr<DisplayRecord> record = DisplayRecord::Of(display);
    return record != nullptr && ListsName(record->Screen(screen).glxExtensions.c_str(), extension);
}

SwapControl SwapControlOf(XDisplay* display, int screen)
{
    const std::shared_ptr<DisplayRecord> record = DisplayRecord::Of(display);
    return record != nullptr ? record->Screen(screen).swapControl : SwapControl::NotOffered;
}

} // namespace openglpanel::x11
