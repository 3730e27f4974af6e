// Lists of names separated by spaces, as GLX, EGL and OpenGL give their extensions.
#pragma once

#include <cstring>

namespace openglpanel::wintypes {

// Whether the list holds `name` whole (a longer name that begins with it is another).
inline bool ListsName(const char* list, const char* name)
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

} // namespace openglpanel::wintypes
