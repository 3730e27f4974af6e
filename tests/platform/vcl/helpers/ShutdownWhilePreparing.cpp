// A program that shuts its application down a given number of milliseconds after Initialize, which
// started loading the GL driver and listing the pixel formats on a thread of the window layer's.
// Shutdown must have waited for that work: the program says so with status 3 when the table is not
// ready after it. Whatever the thread was doing, the process must then end with status 0.
// Usage: vcl_shutdown_while_preparing <milliseconds>
#include "platform/vcl/forms/Application.h"
#include "platform/x11/Testing.h"
#include "platform/x11/XConnection.h"

#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv)
{
    const int milliseconds = argc > 1 ? std::atoi(argv[1]) : 0;
    Application->Initialize();
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    Application->Shutdown();
    openglpanel::x11::XConnection& layer = openglpanel::x11::XConnection::Process();
    if (!openglpanel::x11::PixelFormatsReady(layer, DefaultScreen(layer.Handle()))) {
        std::fprintf(stderr, "Shutdown returned while the pixel formats were still being prepared\n");
        return 3;
    }
    return 0;
}
