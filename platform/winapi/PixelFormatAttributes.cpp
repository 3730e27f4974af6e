// WGL_ARB_pixel_format's view of the formats (see PixelFormatAttributes.h): the attribute values
// come from the descriptor that DescribePixelFormat gives, its samples and sRGB capability.
#include "platform/winapi/PixelFormatAttributes.h"

#include "platform/winapi/WglExt.h"

#include <algorithm>

namespace openglpanel::winapi {

namespace {

// How a requested value is met: a boolean as a boolean (TRUE is any non-zero value), a type or
// method exactly, a size or count as a minimum.
enum class Criterion { Boolean, Exact, Minimum, Ignored };

// Normalises a flag test to TRUE or FALSE (1 or 0) rather than the raw bit, so boolean attributes
// read the same whichever bit they come from.
int Flag(const PIXELFORMATDESCRIPTOR& pfd, DWORD flag)
{
    return (pfd.dwFlags & flag) != 0 ? TRUE : FALSE;
}

int Acceleration(const PIXELFORMATDESCRIPTOR& pfd)
{
    // A format without PFD_GENERIC_FORMAT is the driver's own and counts as fully accelerated. A
    // generic one is generic-accelerated only with PFD_GENERIC_ACCELERATED, and otherwise has no
    // acceleration.
    if ((pfd.dwFlags & PFD_GENERIC_FORMAT) == 0) {
        return WGL_FULL_ACCELERATION_ARB;
    }
    return (pfd.dwFlags & PFD_GENERIC_ACCELERATED) != 0 ? WGL_GENERIC_ACCELERATION_ARB
                                                        : WGL_NO_ACCELERATION_ARB;
}

// Undefined for a format without a back buffer, as WGL_ARB_pixel_format has it.
int SwapMethod(const PIXELFORMATDESCRIPTOR& pfd)
{
    if ((pfd.dwFlags & PFD_DOUBLEBUFFER) == 0) {
        return WGL_SWAP_UNDEFINED_ARB;
    }
    // Exchange is tested before copy, so a descriptor carrying both flags reports
    // WGL_SWAP_EXCHANGE_ARB.
    if ((pfd.dwFlags & PFD_SWAP_EXCHANGE) != 0) {
        return WGL_SWAP_EXCHANGE_ARB;
    }
    // A double-buffered format with neither swap flag is also reported as undefined.
    return (pfd.dwFlags & PFD_SWAP_COPY) != 0 ? WGL_SWAP_COPY_ARB : WGL_SWAP_UNDEFINED_ARB;
}

// MatchPixelFormatAttributes dereferences PixelFormatAttributeValue's answer unchecked for any
// attribute given a criterion here, so every attribute listed here needs a case there too.
// Returning nothing makes the whole match return nothing.
std::optional<Criterion> CriterionOf(int attribute)
{
    switch (attribute) {
    // wglChoosePixelFormatARB never looks at these, even when asked for. The layer planes' shared
    // buffers are only looked for in formats with overlays or underlays, which no format has here.
    case WGL_NUMBER_PIXEL_FORMATS_ARB:
    case WGL_RED_SHIFT_ARB:
    case WGL_GREEN_SHIFT_ARB:
    case WGL_BLUE_SHIFT_ARB:
    case WGL_ALPHA_SHIFT_ARB:
    case WGL_TRANSPARENT_ARB:
    case WGL_TRANSPARENT_RED_VALUE_ARB:
    case WGL_TRANSPARENT_GREEN_VALUE_ARB:
    case WGL_TRANSPARENT_BLUE_VALUE_ARB:
    case WGL_TRANSPARENT_ALPHA_VALUE_ARB:
    case WGL_TRANSPARENT_INDEX_VALUE_ARB:
    case WGL_SHARE_DEPTH_ARB:
    case WGL_SHARE_STENCIL_ARB:
    case WGL_SHARE_ACCUM_ARB:
        return Criterion::Ignored;
    // Every format reports 0 overlays and underlays, so a request of 0 is met and a request of 1
    // or more rules out every format.
    case WGL_NUMBER_OVERLAYS_ARB:
    case WGL_NUMBER_UNDERLAYS_ARB:
    case WGL_COLOR_BITS_ARB:
    case WGL_RED_BITS_ARB:
    case WGL_GREEN_BITS_ARB:
    case WGL_BLUE_BITS_ARB:
    case WGL_ALPHA_BITS_ARB:
    case WGL_ACCUM_BITS_ARB:
    case WGL_ACCUM_RED_BITS_ARB:
    case WGL_ACCUM_GREEN_BITS_ARB:
    case WGL_ACCUM_BLUE_BITS_ARB:
    case WGL_ACCUM_ALPHA_BITS_ARB:
    case WGL_DEPTH_BITS_ARB:
    case WGL_STENCIL_BITS_ARB:
    case WGL_AUX_BUFFERS_ARB:
    // As a minimum, requesting 1 sample buffer keeps only the formats with samples above 0, while
    // requesting 0 keeps all of them.
    case WGL_SAMPLE_BUFFERS_ARB:
    case WGL_SAMPLES_ARB:
        return Criterion::Minimum;
    // Compared by truth only: a request of 5 for WGL_DOUBLE_BUFFER_ARB means TRUE and matches any
    // double-buffered format.
    case WGL_DRAW_TO_WINDOW_ARB:
    case WGL_DRAW_TO_BITMAP_ARB:
    case WGL_NEED_PALETTE_ARB:
    case WGL_NEED_SYSTEM_PALETTE_ARB:
    case WGL_SWAP_LAYER_BUFFERS_ARB:
    case WGL_SUPPORT_GDI_ARB:
    case WGL_SUPPORT_OPENGL_ARB:
    case WGL_DOUBLE_BUFFER_ARB:
    case WGL_STEREO_ARB:
    case WGL_FRAMEBUFFER_SRGB_CAPABLE_ARB:
        return Criterion::Boolean;
    // Compared exactly: requesting WGL_SWAP_EXCHANGE_ARB drops the formats that report copy or
    // undefined.
    case WGL_ACCELERATION_ARB:
    case WGL_SWAP_METHOD_ARB:
    case WGL_PIXEL_TYPE_ARB:
        return Criterion::Exact;
    default:
        return std::nullopt;
    }
}

// The descriptor ChoosePixelFormat's rule ranks the matches against: the requested flags and
// minimums; buffering and stereo not requested do not matter.
PIXELFORMATDESCRIPTOR RankingRequest(std::span<const AttributeRequest> requests)
{
    // Zero-initialised, so every size that is not requested stays 0 in the ranking request.
    PIXELFORMATDESCRIPTOR request{};
    request.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    request.nVersion = 1;
    // Stays RGBA whatever is requested, because a WGL_PIXEL_TYPE_ARB request has already filtered
    // the matches exactly.
    request.iPixelType = PFD_TYPE_RGBA;
    request.dwFlags = PFD_DOUBLEBUFFER_DONTCARE | PFD_STEREO_DONTCARE;
    // Clamps to the BYTE range before narrowing: 300 becomes 255 instead of wrapping to 44, and -1
    // becomes 0.
    auto bits = [](int value) { return static_cast<BYTE>(std::clamp(value, 0, 255)); };
    for (const auto& [attribute, value] : requests) {
        switch (attribute) {
        case WGL_DOUBLE_BUFFER_ARB:
            // An explicit request replaces don't-care. A non-zero value sets PFD_DOUBLEBUFFER and
            // 0 clears it, so 0 asks for single buffering.
            request.dwFlags &= ~PFD_DOUBLEBUFFER_DONTCARE;
            request.dwFlags =
                value != 0 ? request.dwFlags | PFD_DOUBLEBUFFER : request.dwFlags & ~PFD_DOUBLEBUFFER;
            break;
        case WGL_STEREO_ARB:
            request.dwFlags &= ~PFD_STEREO_DONTCARE;
            break;
        case WGL_COLOR_BITS_ARB:
            request.cColorBits = bits(value);
            break;
        case WGL_ALPHA_BITS_ARB:
            request.cAlphaBits = bits(value);
            break;
        case WGL_DEPTH_BITS_ARB:
            request.cDepthBits = bits(value);
            break;
        case WGL_STENCIL_BITS_ARB:
            request.cStencilBits = bits(value);
            break;
        case WGL_ACCUM_BITS_ARB:
            request.cAccumBits = bits(value);
            break;
        case WGL_AUX_BUFFERS_ARB:
            request.cAuxBuffers = bits(value);
            break;
        // Attributes with no descriptor field copied here, such as per-channel sizes, samples and
        // the booleans, only filter the matches and do not steer the ranking.
        default:
            break;
        }
    }
    return request;
}

} // namespace

std::optional<int> PixelFormatAttributeValue(const PixelFormatCandidate& format, int attribute,
                                             int formatCount)
{
    const PIXELFORMATDESCRIPTOR& pfd = format.descriptor;
    switch (attribute) {
    case WGL_NUMBER_PIXEL_FORMATS_ARB:
        // The count is whatever the caller passes; MatchPixelFormatAttributes passes the size of
        // the format list.
        return formatCount;
    case WGL_DRAW_TO_WINDOW_ARB:
        return Flag(pfd, PFD_DRAW_TO_WINDOW);
    case WGL_DRAW_TO_BITMAP_ARB:
        return Flag(pfd, PFD_DRAW_TO_BITMAP);
    case WGL_ACCELERATION_ARB:
        return Acceleration(pfd);
    case WGL_NEED_PALETTE_ARB:
        return Flag(pfd, PFD_NEED_PALETTE);
    case WGL_NEED_SYSTEM_PALETTE_ARB:
        return Flag(pfd, PFD_NEED_SYSTEM_PALETTE);
    case WGL_SWAP_LAYER_BUFFERS_ARB:
        return Flag(pfd, PFD_SWAP_LAYER_BUFFERS);
    case WGL_SWAP_METHOD_ARB:
        return SwapMethod(pfd);
    case WGL_NUMBER_OVERLAYS_ARB:
    case WGL_NUMBER_UNDERLAYS_ARB:
    case WGL_TRANSPARENT_ARB:
    case WGL_TRANSPARENT_RED_VALUE_ARB:
    case WGL_TRANSPARENT_GREEN_VALUE_ARB:
    case WGL_TRANSPARENT_BLUE_VALUE_ARB:
    case WGL_TRANSPARENT_ALPHA_VALUE_ARB:
    case WGL_TRANSPARENT_INDEX_VALUE_ARB:
        return 0; // no layer planes
    case WGL_SHARE_DEPTH_ARB:
    case WGL_SHARE_STENCIL_ARB:
    case WGL_SHARE_ACCUM_ARB:
        return TRUE; // the main plane shares its own buffers
    case WGL_SUPPORT_GDI_ARB:
        return Flag(pfd, PFD_SUPPORT_GDI);
    case WGL_SUPPORT_OPENGL_ARB:
        return Flag(pfd, PFD_SUPPORT_OPENGL);
    case WGL_DOUBLE_BUFFER_ARB:
        return Flag(pfd, PFD_DOUBLEBUFFER);
    case WGL_STEREO_ARB:
        return Flag(pfd, PFD_STEREO);
    case WGL_PIXEL_TYPE_ARB:
        // Any pixel type other than PFD_TYPE_RGBA is reported as colour index.
        return pfd.iPixelType == PFD_TYPE_RGBA ? WGL_TYPE_RGBA_ARB : WGL_TYPE_COLORINDEX_ARB;
    case WGL_COLOR_BITS_ARB:
        return pfd.cColorBits;
    case WGL_RED_BITS_ARB:
        return pfd.cRedBits;
    case WGL_RED_SHIFT_ARB:
        return pfd.cRedShift;
    case WGL_GREEN_BITS_ARB:
        return pfd.cGreenBits;
    case WGL_GREEN_SHIFT_ARB:
        return pfd.cGreenShift;
    case WGL_BLUE_BITS_ARB:
        return pfd.cBlueBits;
    case WGL_BLUE_SHIFT_ARB:
        return pfd.cBlueShift;
    case WGL_ALPHA_BITS_ARB:
        return pfd.cAlphaBits;
    case WGL_ALPHA_SHIFT_ARB:
        return pfd.cAlphaShift;
    case WGL_ACCUM_BITS_ARB:
        return pfd.cAccumBits;
    case WGL_ACCUM_RED_BITS_ARB:
        return pfd.cAccumRedBits;
    case WGL_ACCUM_GREEN_BITS_ARB:
        return pfd.cAccumGreenBits;
    case WGL_ACCUM_BLUE_BITS_ARB:
        return pfd.cAccumBlueBits;
    case WGL_ACCUM_ALPHA_BITS_ARB:
        return pfd.cAccumAlphaBits;
    case WGL_DEPTH_BITS_ARB:
        return pfd.cDepthBits;
    case WGL_STENCIL_BITS_ARB:
        return pfd.cStencilBits;
    case WGL_AUX_BUFFERS_ARB:
        return pfd.cAuxBuffers;
    case WGL_SAMPLE_BUFFERS_ARB:
        // Derived from the sample count: 4 samples give 1 sample buffer and 0 samples give 0.
        return format.samples > 0 ? 1 : 0;
    case WGL_SAMPLES_ARB:
        return format.samples;
    case WGL_FRAMEBUFFER_SRGB_CAPABLE_ARB:
        return format.srgbCapable ? TRUE : FALSE;
    default:
        return std::nullopt;
    }
}

std::optional<std::vector<int>> MatchPixelFormatAttributes(std::span<const PixelFormatCandidate> formats,
                                                           std::span<const AttributeRequest> requests)
{
    // Every attribute is checked before any format is looked at, so an unknown one yields nothing
    // rather than an empty list. An empty list means no format met the requests, and no requests
    // at all match every format.
    for (const auto& request : requests) {
        if (!CriterionOf(request.first)) {
            return std::nullopt;
        }
    }
    const int count = static_cast<int>(formats.size());
    std::vector<int> matches;
    for (int i = 0; i < count; ++i) {
        const auto meets = [&](const AttributeRequest& request) {
            const int offered =
                *PixelFormatAttributeValue(formats[static_cast<std::size_t>(i)], request.first, count);
            switch (*CriterionOf(request.first)) {
            case Criterion::Boolean:
                return (offered != 0) == (request.second != 0);
            case Criterion::Exact:
                return offered == request.second;
            case Criterion::Minimum:
                return offered >= request.second;
            case Criterion::Ignored:
                return true;
            }
            // Reached only for a Criterion value outside the four cases; it keeps every path of
            // the lambda returning.
            return false;
        };
        if (std::all_of(requests.begin(), requests.end(), meets)) {
            // The numbers are 1-based, as the GDI calls number formats; rank subtracts 1 to index
            // back into the list.
            matches.push_back(i + 1);
        }
    }
    // Built once from all the requests and shared by every comparison.
    const PIXELFORMATDESCRIPTOR ranking = RankingRequest(requests);
    const auto rank = [&](int number) {
        const PixelFormatCandidate& format = formats[static_cast<std::size_t>(number - 1)];
        // The pair compares score first, then sample count. With equal scores, a format with 0
        // samples sorts before one with 4.
        return std::pair{ScorePixelFormat(format.descriptor, ranking), format.samples};
    };
    // stable_sort keeps table order among equal ranks; the lower rank sorts first.
    std::stable_sort(matches.begin(), matches.end(), [&](int a, int b) { return rank(a) < rank(b); });
    return matches;
}

} // namespace openglpanel::winapi
