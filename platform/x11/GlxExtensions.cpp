#include "platform/x11/GlxExtensions.h"

#include "platform/x11/DisplayRecord.h"

#include <cstring>

namespace openglpanel::x11 {

bool GlxOffers(XDisplay* display, int screen, const char* extension)
{
    const std::shared_ptr<DisplayRecord> record = DisplayRecord::Of(display);
    return record != nullptr && ListsName(record->Screen(screen).glxExtensions.c_str(), extension);
}

SwapControl SwapControlOf(XDisplay* display, int screen)
{
    const std::shared_ptr<DisplayRecord> record = DisplayRecord::Of(display);
    return record != nullptr ? record->Screen(screen).swapControl : SwapControl::NotOffered;
}

bool ListsName(const char* list, const char* name)
{
    const std::size_t length = std::strlen(name);
    if (length == 0) {
        return false;
    }
    for (const char* at = list; at != nullptr && (at = std::strstr(at, name)) != nullptr; at += length) {
        const bool starts = at == list || at[-1] == ' ';
        if (starts && (at[length] == ' ' || at[length] == '\0')) {
            return true;
        }
    }
    return false;
}

} // namespace openglpanel::x11
