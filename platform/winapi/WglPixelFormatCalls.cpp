// Stands in for WGL_ARB_pixel_format (with WGL_ARB_multisample and WGL_ARB_framebuffer_sRGB's
// attributes): wglGetPixelFormatAttribivARB, wglGetPixelFormatAttribfvARB and
// wglChoosePixelFormatARB, over the same table and numbers as DescribePixelFormat; and the
// panel's ChoosePixelFormat with samples. The policy is PixelFormatAttributes.h's.
#include "platform/winapi/WglExtensionCalls.h"

#include "platform/winapi/CallEntry.h"
#include "platform/winapi/HandleRegistry.h"
#include "platform/winapi/LastError.h"
#include "platform/winapi/PixelFormatAttributes.h"
#include "platform/winapi/WglExt.h"
#include "platform/winapi/WindowSystemInUse.h"

#include <algorithm>

namespace openglpanel::winapi {

namespace {

// The DC's formats as the extension sees them; nothing, with the code set, for a dead DC.
std::optional<std::vector<PixelFormatCandidate>> CandidatesOf(HDC dc)
{
    if (!HandleRegistry::Instance().deviceContexts.Contains(dc)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return std::nullopt;
    }
    std::vector<PixelFormatCandidate> candidates;
    for (const wintypes::PixelFormatOffer& format : WindowSystemInUse().PixelFormats(*dc)) {
        candidates.push_back({format.descriptor, format.samples, format.srgbCapable});
    }
    return candidates;
}

// The attributes WGL_ARB_pixel_format reads of the format whatever the layer plane named.
bool IgnoresLayerPlane(int attribute)
{
    switch (attribute) {
    case WGL_NUMBER_PIXEL_FORMATS_ARB:
    case WGL_DRAW_TO_WINDOW_ARB:
    case WGL_DRAW_TO_BITMAP_ARB:
    case WGL_NEED_PALETTE_ARB:
    case WGL_NEED_SYSTEM_PALETTE_ARB:
    case WGL_SWAP_LAYER_BUFFERS_ARB:
    case WGL_SWAP_METHOD_ARB:
    case WGL_NUMBER_OVERLAYS_ARB:
    case WGL_NUMBER_UNDERLAYS_ARB:
        return true;
    default:
        return false;
    }
}

// Reads `count` attributes of a format into `store(i, value)`; FALSE with the Windows code when
// the format, the layer or an attribute is not known.
template <typename Store>
BOOL ReadAttributes(HDC dc, int format, int layerPlane, UINT count, const int* attributes, Store store)
{
    const auto candidates = CandidatesOf(dc);
    if (!candidates) {
        return FALSE;
    }
    const int formatCount = static_cast<int>(candidates->size());
    if (attributes == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Only the main plane exists; the attributes of the whole format ignore the plane asked for.
    if (layerPlane != 0 && !std::all_of(attributes, attributes + count, IgnoresLayerPlane)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The number of formats is known without one; any other attribute needs a format of the table.
    const bool onlyTheCount = std::all_of(attributes, attributes + count, [](int attribute) {
        return attribute == WGL_NUMBER_PIXEL_FORMATS_ARB;
    });
    if (!onlyTheCount && (format < 1 || format > formatCount)) {
        SetLastError(ERROR_INVALID_PIXEL_FORMAT);
        return FALSE;
    }
    const PixelFormatCandidate none{};
    const PixelFormatCandidate& described =
        format >= 1 && format <= formatCount ? (*candidates)[static_cast<std::size_t>(format - 1)] : none;
    for (UINT i = 0; i < count; ++i) {
        const std::optional<int> value = PixelFormatAttributeValue(described, attributes[i], formatCount);
        if (!value) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        store(i, *value);
    }
    return TRUE;
}

} // namespace

BOOL GetPixelFormatAttribivARB(HDC dc, int format, int layerPlane, UINT count, const int* attributes,
                               int* values)
{
    const CallEntry call("wglGetPixelFormatAttribivARB");
    if (call.Refused()) {
        return FALSE;
    }
    if (values == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return ReadAttributes(dc, format, layerPlane, count, attributes,
                          [&](UINT i, int value) { values[i] = value; });
}

BOOL GetPixelFormatAttribfvARB(HDC dc, int format, int layerPlane, UINT count, const int* attributes,
                               FLOAT* values)
{
    const CallEntry call("wglGetPixelFormatAttribfvARB");
    if (call.Refused()) {
        return FALSE;
    }
    if (values == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return ReadAttributes(dc, format, layerPlane, count, attributes,
                          [&](UINT i, int value) { values[i] = static_cast<FLOAT>(value); });
}

BOOL ChoosePixelFormatARB(HDC dc, const int* intAttributes, const FLOAT* floatAttributes, UINT maxFormats,
                          int* formats, UINT* formatCount)
{
    const CallEntry call("wglChoosePixelFormatARB");
    if (call.Refused()) {
        return FALSE;
    }
    const auto candidates = CandidatesOf(dc);
    if (!candidates) {
        return FALSE;
    }
    if (formatCount == nullptr || (formats == nullptr && maxFormats > 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Both lists hold pairs and end with a zero attribute; the float one's values are whole here.
    std::vector<AttributeRequest> requests;
    for (const int* pair = intAttributes; pair != nullptr && pair[0] != 0; pair += 2) {
        requests.emplace_back(pair[0], pair[1]);
    }
    for (const FLOAT* pair = floatAttributes; pair != nullptr && pair[0] != 0.0f; pair += 2) {
        requests.emplace_back(static_cast<int>(pair[0]), static_cast<int>(pair[1]));
    }
    const std::optional<std::vector<int>> matches = MatchPixelFormatAttributes(*candidates, requests);
    if (!matches) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::size_t written = std::min<std::size_t>(maxFormats, matches->size());
    std::copy_n(matches->begin(), written, formats);
    *formatCount = static_cast<UINT>(written);
    return TRUE;
}

int ChoosePixelFormatWithSamples(HDC dc, const PIXELFORMATDESCRIPTOR* request, int samples, bool srgbCapable)
{
    const CallEntry call("ChoosePixelFormatWithSamples");
    if (call.Refused()) {
        return 0;
    }
    const auto candidates = CandidatesOf(dc);
    if (!candidates) {
        return 0;
    }
    if (request == nullptr || samples < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const int chosen =
        ChooseClosestPixelFormat(*candidates, *request, SampleRequirements{samples, srgbCapable});
    if (chosen == 0) {
        SetLastError(ERROR_INVALID_PIXEL_FORMAT);
    }
    return chosen;
}

} // namespace openglpanel::winapi
