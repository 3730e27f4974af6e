// The pixel formats as WGL_ARB_pixel_format sees them: each WGL_*_ARB attribute's value for a
// format, and wglChoosePixelFormatARB's matching and order, as plain functions over the formats,
// so that the policy is tested without a display (the calls are in WglPixelFormatCalls.cpp).
#pragma once

#include "platform/winapi/PixelFormat.h"

#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace openglpanel::winapi {

// The value of a WGL_*_ARB attribute for the format, as wglGetPixelFormatAttribivARB answers it;
// `formatCount` answers WGL_NUMBER_PIXEL_FORMATS_ARB. Nothing for an attribute the stand-in does
// not know.
std::optional<int> PixelFormatAttributeValue(const PixelFormatCandidate& format, int attribute,
                                             int formatCount);

// An attribute of a request and its value.
using AttributeRequest = std::pair<int, int>;

// The 1-based numbers of the formats that meet every request, best first: requests of a boolean,
// a type or a method must match exactly; of a size or count, are minimums; shifts and the format
// count are ignored. The order is ChoosePixelFormat's closest-match rule with the requested
// minimums as the request (an unrequested colour size prefers the most colour), then the fewest
// samples, then the table's order. Nothing when a request names an unknown attribute.
std::optional<std::vector<int>> MatchPixelFormatAttributes(std::span<const PixelFormatCandidate> formats,
                                                           std::span<const AttributeRequest> requests);

} // namespace openglpanel::winapi
