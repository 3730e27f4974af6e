// Stands in for the matching policy of ChoosePixelFormat: hard requirements filter, then a
// closest-match score in the manner of GLFW's framebuffer choice (missing buffers first, then
// colour, then the rest). No display, no GLX here.
#include "platform/winapi/PixelFormat.h"

#include <optional>
#include <vector>

using namespace openglpanel::winapi;

namespace openglpanel::winapi {

namespace {

// Flags a format must have when the request has them.
constexpr DWORD requiredFlags =
    PFD_DRAW_TO_WINDOW | PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI | PFD_SUPPORT_OPENGL;

// Rank of a bit count against the requested one: at least the request is better than short of
// it; among each, the nearer the better. Counts never exceed 255, so a shortfall always ranks
// after any excess.
int Closeness(int offered, int requested)
{
    return offered >= requested ? offered - requested : 256 + (requested - offered);
}

// 1 when the request asks for a buffer the format lacks altogether.
int Missing(int offered, int requested)
{
    return requested > 0 && offered == 0 ? 1 : 0;
}

} // namespace

bool PixelFormatQualifies(const PIXELFORMATDESCRIPTOR& candidate, const PIXELFORMATDESCRIPTOR& request)
{
    if (candidate.iPixelType != request.iPixelType) {
        return false;
    }
    DWORD required = request.dwFlags & requiredFlags;
    if ((request.dwFlags & PFD_STEREO) != 0 && (request.dwFlags & PFD_STEREO_DONTCARE) == 0) {
        required |= PFD_STEREO;
    }
    return (candidate.dwFlags & required) == required;
}

PixelFormatScore ScorePixelFormat(const PIXELFORMATDESCRIPTOR& candidate,
                                  const PIXELFORMATDESCRIPTOR& request)
{
    const bool depthMatters = (request.dwFlags & PFD_DEPTH_DONTCARE) == 0;
    const bool bufferingMatters = (request.dwFlags & PFD_DOUBLEBUFFER_DONTCARE) == 0;
    const bool stereoMatters = (request.dwFlags & PFD_STEREO_DONTCARE) == 0;
    const bool wantsDouble = (request.dwFlags & PFD_DOUBLEBUFFER) != 0;
    const bool isDouble = (candidate.dwFlags & PFD_DOUBLEBUFFER) != 0;

    PixelFormatScore score;
    score.ranks[0] = bufferingMatters && wantsDouble != isDouble ? 1 : 0;
    score.ranks[1] = Missing(candidate.cAlphaBits, request.cAlphaBits) +
                     (depthMatters ? Missing(candidate.cDepthBits, request.cDepthBits) : 0) +
                     Missing(candidate.cStencilBits, request.cStencilBits) +
                     Missing(candidate.cAccumBits, request.cAccumBits) +
                     Missing(candidate.cAuxBuffers, request.cAuxBuffers);
    // No colour count asked for: as much colour as there is.
    score.ranks[2] = request.cColorBits == 0 ? 255 - candidate.cColorBits
                                             : Closeness(candidate.cColorBits, request.cColorBits);
    score.ranks[3] = depthMatters ? Closeness(candidate.cDepthBits, request.cDepthBits) : 0;
    score.ranks[4] = Closeness(candidate.cAlphaBits, request.cAlphaBits);
    score.ranks[5] = Closeness(candidate.cStencilBits, request.cStencilBits);
    score.ranks[6] = Closeness(candidate.cAccumBits, request.cAccumBits);
    score.ranks[7] = Closeness(candidate.cAuxBuffers, request.cAuxBuffers);
    score.ranks[8] =
        stereoMatters && (request.dwFlags & PFD_STEREO) == 0 && (candidate.dwFlags & PFD_STEREO) != 0;
    return score;
}

int ChooseClosestPixelFormat(std::span<const PixelFormatCandidate> candidates,
                             const PIXELFORMATDESCRIPTOR& request, SampleRequirements samples)
{
    int best = 0;
    std::optional<std::pair<PixelFormatScore, int>> bestScore;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const PixelFormatCandidate& candidate = candidates[i];
        const bool enoughSamples =
            samples.samples == 0 ? candidate.samples == 0 : candidate.samples >= samples.samples;
        if (!enoughSamples || (samples.srgbCapable && !candidate.srgbCapable) ||
            !PixelFormatQualifies(candidate.descriptor, request)) {
            continue;
        }
        std::pair score{ScorePixelFormat(candidate.descriptor, request), candidate.samples};
        if (!bestScore || score < *bestScore) {
            bestScore = score;
            best = static_cast<int>(i) + 1;
        }
    }
    return best;
}

int ChooseClosestPixelFormat(std::span<const PIXELFORMATDESCRIPTOR> candidates,
                             const PIXELFORMATDESCRIPTOR& request)
{
    std::vector<PixelFormatCandidate> singleSampled;
    singleSampled.reserve(candidates.size());
    for (const PIXELFORMATDESCRIPTOR& descriptor : candidates) {
        singleSampled.push_back({descriptor, 0, false});
    }
    return ChooseClosestPixelFormat(singleSampled, request, SampleRequirements{});
}

} // namespace openglpanel::winapi
