/*
 * Builds the shared TControl property descriptors from getter and setter lambdas for each class
 * that publishes them.
 */
#include "platform/vcl/controls/ControlProperties.h"

#include "platform/vcl/controls/Control.h"

namespace openglpanel::vcl {

TPropertyInfo CaptionProperty()
{
    return published::String<TControl>(
        "Caption", [](TControl& c) { return c.Caption(); },
        [](TControl& c, const AnsiString& v) { c.SetCaption(v); }, std::nullopt);
}

TPropertyInfo ParentFontProperty()
{
    return published::Bool<TControl>(
        "ParentFont", [](TControl& c) { return c.ParentFont(); },
        [](TControl& c, bool v) { c.SetParentFont(v); }, true);
}

TPropertyInfo OnClickProperty()
{
    // Takes a pointer to TControl's OnClick member instead of the getter and setter lambdas used
    // by the two properties above.
    return published::EventProperty<TControl, TNotifyEvent>("OnClick", &TControl::OnClick);
}

} // namespace openglpanel::vcl
