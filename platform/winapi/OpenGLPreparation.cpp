// Loading the GL driver while the program builds its windows (see ClassLibraryBridge.h).
#include "platform/winapi/ClassLibraryBridge.h"

#include "platform/x11/XConnection.h"

#include <X11/Xlib.h>

namespace openglpanel::winapi {

void PrepareOpenGL()
{
    x11::XConnection& connection = x11::XConnection::Process();
    if (XDisplay* display = connection.Open(); display != nullptr) {
        connection.PreparePixelFormats(DefaultScreen(display));
    }
}

void FinishOpenGLPreparation()
{
    x11::XConnection::Process().FinishPreparing();
}

} // namespace openglpanel::winapi
