// What the first-frame probes note in a process whose cold start is measured, and how they report
// it: FirstFrameProbe.cpp on X11 (GLX), WaylandFirstFrameProbe.cpp on Wayland (EGL). Both are
// preloaded (LD_PRELOAD) and note calls into shared libraries, the same on every side of a
// comparison; this part notes the ones every window system shares (the program's start, textures,
// outline glyphs) and writes the report. Every time is CLOCK_MONOTONIC in nanoseconds, so it
// compares with the clock of the process that started the run.
#pragma once

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace first_frame {

struct Milestones {
    long long started = 0, display = 0, display2 = 0, configs = 0, context = 0, texture0 = 0, texture1 = 0,
              tess0 = 0, tess1 = 0;
    int textures = 0;
};
extern Milestones milestones;

// Notes the time in at, unless a time is there already.
void NoteFirst(long long& at);

// The next definition of a function that a probe stands in front of.
template <typename Function> Function Next(const char* name)
{
    void* found = dlsym(RTLD_NEXT, name);
    if (found == nullptr) {
        std::fprintf(stderr, "first-frame probe: %s not found\n", name);
        std::_Exit(127);
    }
    return reinterpret_cast<Function>(found);
}

// Writes the milestones, the first frame's time and the sizes of the swapped window and of the
// viewport to the file descriptor named by BATEAU_FIRST_FRAME_FD, as one line.
void Report(long long swap, unsigned windowWidth, unsigned windowHeight, int viewportWidth,
            int viewportHeight);

} // namespace first_frame
