// The pixel-format choice of ChoosePixelFormat as plain functions over descriptors, so that the
// policy is tested without a display. The GLX side (platform/x11/GlxPixelFormats.cpp) only turns
// each GLX configuration into a PIXELFORMATDESCRIPTOR, and PixelFormatCalls.cpp hands the list here.
#pragma once

#include "platform/wintypes/WinTypes.h"

#include <array>
#include <compare>
#include <span>
#include <utility>

namespace openglpanel::winapi {

// How far a candidate is from the request, compared field by field, the first field weighing
// most; lower is closer. In order: buffering other than asked, requested buffers missing,
// colour bits, depth bits, then extras (alpha, stencil, accumulation, auxiliary, stereo).
struct PixelFormatScore {
    std::array<int, 9> ranks{};
    // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 misreads a defaulted <=>
    auto operator<=>(const PixelFormatScore&) const = default;
};

// Whether the candidate can serve the request at all: same pixel type, and every required flag
// of the request present (drawing to a window or bitmap, GDI and OpenGL support, stereo unless
// PFD_STEREO_DONTCARE).
bool PixelFormatQualifies(const PIXELFORMATDESCRIPTOR& candidate, const PIXELFORMATDESCRIPTOR& request);

PixelFormatScore ScorePixelFormat(const PIXELFORMATDESCRIPTOR& candidate,
                                  const PIXELFORMATDESCRIPTOR& request);

// The 1-based index of the closest qualifying candidate (the first of equals), 0 when none
// qualifies.
int ChooseClosestPixelFormat(std::span<const PIXELFORMATDESCRIPTOR> candidates,
                             const PIXELFORMATDESCRIPTOR& request);

// A format of the table as the extension calls see it: its descriptor, its samples per pixel
// (0 when single-sampled) and whether it is sRGB-capable.
struct PixelFormatCandidate {
    PIXELFORMATDESCRIPTOR descriptor{};
    int samples = 0;
    bool srgbCapable = false;
};

// What a descriptor cannot say: at least `samples` samples per pixel (0: single-sampled only),
// and an sRGB-capable format when asked.
struct SampleRequirements {
    int samples = 0;
    bool srgbCapable = false;
};

// The closest qualifying candidate by the same rule that also meets the sample requirements;
// among equals, the fewest samples, then the first. 1-based, 0 when none does.
int ChooseClosestPixelFormat(std::span<const PixelFormatCandidate> candidates,
                             const PIXELFORMATDESCRIPTOR& request, SampleRequirements samples);

} // namespace openglpanel::winapi
