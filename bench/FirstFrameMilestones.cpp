// The milestones every window system shares, and the report (see FirstFrameMilestones.h):
//   started    the C library's start of the program: every library loaded, relocated, initialised
//   texture0/1 the first and the last mipmap chain built
//   tess0/1    the first and the last polygon tessellated by GLU (outline fonts)
#include "bench/FirstFrameMilestones.h"

#include "bench/MonotonicClock.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <unistd.h>

namespace first_frame {

Milestones milestones;

void NoteFirst(long long& at)
{
    if (at == 0) {
        at = MonotonicNanoseconds();
    }
}

void Report(long long swap, unsigned windowWidth, unsigned windowHeight, int viewportWidth,
            int viewportHeight)
{
    const Milestones& m = milestones;
    char line[512];
    const int length = std::snprintf(
        line, sizeof line,
        "started=%lld display=%lld display2=%lld configs=%lld context=%lld texture0=%lld texture1=%lld "
        "textures=%d tess0=%lld tess1=%lld swap=%lld window=%ux%u viewport=%dx%d\n",
        m.started, m.display, m.display2, m.configs, m.context, m.texture0, m.texture1, m.textures, m.tess0,
        m.tess1, swap, windowWidth, windowHeight, viewportWidth, viewportHeight);
    const char* fd = std::getenv("BATEAU_FIRST_FRAME_FD");
    if (fd != nullptr && length > 0) {
        const ssize_t written = write(std::atoi(fd), line, static_cast<std::size_t>(length));
        (void)written; // the reader sees a short line as a failed run
    }
}

} // namespace first_frame

using first_frame::milestones;
using first_frame::Next;
using first_frame::NoteFirst;

extern "C" {

// Replaces the C library's entry to note when the program proper starts.
int __libc_start_main(int (*main)(int, char**, char**), int argc, char** argv, void (*init)(), void (*fini)(),
                      void (*loaderFini)(), void* stackEnd)
{
    milestones.started = MonotonicNanoseconds();
    using Start =
        int (*)(int (*)(int, char**, char**), int, char**, void (*)(), void (*)(), void (*)(), void*);
    static const Start next = Next<Start>("__libc_start_main");
    return next(main, argc, argv, init, fini, loaderFini, stackEnd);
}

GLint gluBuild2DMipmaps(GLenum target, GLint components, GLsizei width, GLsizei height, GLenum format,
                        GLenum type, const void* data)
{
    NoteFirst(milestones.texture0);
    static const auto next =
        Next<GLint (*)(GLenum, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*)>("gluBuild2DMipmaps");
    const GLint result = next(target, components, width, height, format, type, data);
    milestones.texture1 = MonotonicNanoseconds();
    ++milestones.textures;
    return result;
}

void gluTessBeginPolygon(GLUtesselator* tessellator, GLvoid* data)
{
    NoteFirst(milestones.tess0);
    static const auto next = Next<void (*)(GLUtesselator*, GLvoid*)>("gluTessBeginPolygon");
    next(tessellator, data);
}

void gluTessEndPolygon(GLUtesselator* tessellator)
{
    static const auto next = Next<void (*)(GLUtesselator*)>("gluTessEndPolygon");
    next(tessellator);
    milestones.tess1 = MonotonicNanoseconds();
}

} // extern "C"
