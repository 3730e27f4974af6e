// Apart from the rest of the layer, as DisplayCloseHook.cpp: the extensions' names are in Xlib's
// record of the display, which only its internal header describes.
#include "platform/x11/XRequestNames.h"

#include <X11/Xlibint.h>

namespace openglpanel::x11 {

namespace {

// The name an extension was initialised with on the display, if one has this major code. The
// extensions' own libraries (GLX, MIT-SHM, ...) enter theirs as they first use the display. Read
// without the display's lock, as XGetErrorText reads the same list: the error handler may ask.
std::string ExtensionNamed(Display* display, int majorCode)
{
    for (const _XExtension* extension = display->ext_procs; extension != nullptr;
         extension = extension->next) {
        if (extension->name != nullptr && extension->codes.major_opcode == majorCode) {
            return extension->name;
        }
    }
    return {};
}

} // namespace

std::string XRequestName(_XDisplay* display, int majorCode, int minorCode)
{
    char text[128] = "";
    if (majorCode < 128) {
        const std::string major = std::to_string(majorCode);
        XGetErrorDatabaseText(display, "XRequest", major.c_str(), "a core request", text, sizeof text);
        return text;
    }
    const std::string extension = ExtensionNamed(display, majorCode);
    if (extension.empty()) {
        return "an extension's request";
    }
    const std::string request = extension + "." + std::to_string(minorCode);
    XGetErrorDatabaseText(display, "XRequest", request.c_str(), "", text, sizeof text);
    return text[0] != '\0' ? extension + ": " + text : extension;
}

} // namespace openglpanel::x11
