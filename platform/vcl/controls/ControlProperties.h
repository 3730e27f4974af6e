// Published properties of TControl that several of its descendants publish, each as one
// descriptor, so that every class that publishes one streams it with the same name and default.
#pragma once

#include "platform/vcl/classes/Properties.h"

namespace openglpanel::vcl {

// Caption, always written (it has no stream default).
TPropertyInfo CaptionProperty();
// ParentFont, written only when False.
TPropertyInfo ParentFontProperty();
// OnClick, written when a handler is assigned.
TPropertyInfo OnClickProperty();

} // namespace openglpanel::vcl
