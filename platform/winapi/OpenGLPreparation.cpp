// Loading the GL driver while the program builds its windows (see ClassLibraryBridge.h).
#include "platform/winapi/ClassLibraryBridge.h"

#include "platform/x11/XConnection.h"

#include <X11/Xlib.h>

namespace openglpanel::winapi {

bool PrepareOpenGL()
{
    x11::XConnection& connection = x11::XConnection::Process();
    XDisplay* display = connection.Open();
    if (display == nullptr) {
        return false;
    }
    connection.PreparePixelFormats(DefaultScreen(display));
    return true;
}

} // namespace openglpanel::winapi
