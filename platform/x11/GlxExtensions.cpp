#include "platform/x11/GlxExtensions.h"

#include <GL/glx.h>

#include <cstring>

namespace openglpanel::x11 {

bool GlxOffers(XDisplay* display, int screen, const char* extension)
{
    const char* list = display != nullptr ? glXQueryExtensionsString(display, screen) : nullptr;
    const std::size_t length = std::strlen(extension);
    // Names are separated by spaces; a longer name that begins with this one is another.
    for (const char* at = list; at != nullptr && (at = std::strstr(at, extension)) != nullptr; at += length) {
        const bool starts = at == list || at[-1] == ' ';
        if (starts && (at[length] == ' ' || at[length] == '\0')) {
            return true;
        }
    }
    return false;
}

} // namespace openglpanel::x11
