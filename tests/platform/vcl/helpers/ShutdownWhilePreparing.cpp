// A program that shuts its application down a given number of milliseconds after Initialize, which
// started loading the GL driver and listing the pixel formats on a thread of the window layer's:
// whatever that thread is doing then, the process must end with the status main returns, 0.
// Usage: vcl_shutdown_while_preparing <milliseconds>
#include "platform/vcl/forms/Application.h"

#include <chrono>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv)
{
    const int milliseconds = argc > 1 ? std::atoi(argv[1]) : 0;
    Application->Initialize();
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    Application->Shutdown();
    return 0;
}
