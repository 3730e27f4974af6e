// The bare peer of the program's cold start: a fresh process that opens its own X connection,
// makes a plain GLX window of the size the program's view had, sets the scene up (viewport,
// projection, light, the eight textures from the working directory) and draws the first frame, with
// no toolkit, panel or class-library stand-in. The first-frame probe ends it at its first swap.
// Usage: bench_cold_start_bare WIDTHxHEIGHT VIEWPORT_WIDTHxVIEWPORT_HEIGHT  (in assets/)
#include "bench/BareGlxWindow.h"
#include "bench/StartScene.h"
#include "scene/Scene.h"

#include <cstdio>
#include <exception>

namespace {

bool ReadSize(const char* text, int& width, int& height)
{
    return std::sscanf(text, "%dx%d", &width, &height) == 2 && width > 0 && height > 0;
}

} // namespace

int main(int argc, char** argv)
{
    int width = 496, height = 524, viewportWidth = 496, viewportHeight = 524;
    if ((argc > 1 && !ReadSize(argv[1], width, height)) ||
        (argc > 2 && !ReadSize(argv[2], viewportWidth, viewportHeight))) {
        std::fprintf(stderr, "usage: %s [WIDTHxHEIGHT] [VIEWPORT_WIDTHxVIEWPORT_HEIGHT]\n", argv[0]);
        return 2;
    }
    try {
        BareGlxWindow window(0, 0, width, height, GlBufferBits{}, "Bateau a voile, bare start");
        window.MakeCurrent();
        SetUpView(viewportWidth, viewportHeight);
        StartScene scene;
        scene.Draw();
        window.Swap();
        window.WaitForServer();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
