// Ends the process a given number of milliseconds after the window layer has started loading the
// GL driver and listing the pixel formats on its thread: whatever that thread is doing then, the
// process must end with the status main returns, 0.
// Usage: x11_end_while_preparing <milliseconds>
#include "platform/x11/XConnection.h"

#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv)
{
    const int milliseconds = argc > 1 ? std::atoi(argv[1]) : 0;
    openglpanel::x11::XConnection& connection = openglpanel::x11::XConnection::Process();
    XDisplay* display = connection.Open();
    if (display == nullptr) {
        std::fprintf(stderr, "x11_end_while_preparing: no X display\n");
        return 2;
    }
    connection.PreparePixelFormats(DefaultScreen(display));
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return 0;
}
