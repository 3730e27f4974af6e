// Writes the trace of a pixel-format choice (see PixelFormatTrace.h): plain text, one line per
// candidate, the score's ranks in the order they are compared.
#include "platform/winapi/PixelFormatTrace.h"

#include "platform/winapi/PixelFormat.h"
#include "platform/x11/EnvironmentSwitch.h"

#include <cstdio>

using namespace openglpanel::winapi;

namespace openglpanel::winapi {

namespace {

// The line is cut at 200 characters by snprintf if the values ever run longer.
std::string Buffers(const PIXELFORMATDESCRIPTOR& pfd)
{
    char line[200];
    std::snprintf(line, sizeof(line),
                  "flags 0x%08X %s colour %u (%u/%u/%u) alpha %u depth %u stencil %u accum %u aux %u",
                  static_cast<unsigned>(pfd.dwFlags), pfd.iPixelType == PFD_TYPE_RGBA ? "RGBA" : "index",
                  pfd.cColorBits, pfd.cRedBits, pfd.cGreenBits, pfd.cBlueBits, pfd.cAlphaBits, pfd.cDepthBits,
                  pfd.cStencilBits, pfd.cAccumBits, pfd.cAuxBuffers);
    return line;
}

// The ranks are listed space-separated in stored order, for example "score 0 0 2 0".
std::string Score(const PixelFormatScore& score)
{
    std::string text = "score";
    for (int rank : score.ranks) {
        text += ' ' + std::to_string(rank);
    }
    return text;
}

} // namespace

bool PixelFormatTraceWanted()
{
    return x11::EnvironmentSwitchOn("BATEAU_TRACE_PIXEL_FORMATS");
}

std::string PixelFormatChoiceTrace(const PIXELFORMATDESCRIPTOR& request,
                                   std::span<const wintypes::PixelFormatOffer> candidates, int chosen)
{
    // The request comes first, then a header naming the ranks in the order they are compared.
    std::string trace = "ChoosePixelFormat: request " + Buffers(request) + "\n";
    trace += "ChoosePixelFormat: " + std::to_string(candidates.size()) +
             " formats; score ranks, lower is closer, compared left to right: buffering, missing "
             "buffers, colour, depth, alpha, stencil, accum, aux, stereo\n";
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const PIXELFORMATDESCRIPTOR& candidate = candidates[i].descriptor;
        char visual[32];
        // The visual id is shown in hex.
        std::snprintf(visual, sizeof(visual), "visual 0x%lx", candidates[i].visualId);
        trace += "  format " + std::to_string(i + 1) + ": " + visual + ", " + Buffers(candidate) + ", ";
        // Multisampled formats are not scored: ChoosePixelFormat only chooses among the
        // single-sampled ones.
        if (candidates[i].samples != 0) {
            trace += std::to_string(candidates[i].samples) + " samples, not for a descriptor";
        } else {
            // A format is scored only if it qualifies for the request; otherwise the line says why
            // it is absent from the choice.
            trace += PixelFormatQualifies(candidate, request) ? Score(ScorePixelFormat(candidate, request))
                                                              : std::string("does not qualify");
        }
        trace += '\n';
    }
    // A chosen number of 0 is written as none chosen.
    trace += chosen == 0 ? std::string("ChoosePixelFormat: none chosen\n")
                         : "ChoosePixelFormat: chose format " + std::to_string(chosen) + "\n";
    return trace;
}

} // namespace openglpanel::winapi
