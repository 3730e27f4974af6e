// Apart from the rest of the layer: Xlib's internal header, where the hook is declared, has types
// (BOOL) and macros (min, max) of its own that clash with the Windows types.
#include "platform/x11/DisplayCloseHook.h"

#include <X11/Xlibint.h>

namespace openglpanel::x11 {

bool CallAtDisplayClose(Display* display, DisplayCloseHook hook)
{
    XExtCodes* codes = XAddExtension(display);
    if (codes == nullptr) {
        return false;
    }
    XESetCloseDisplay(display, codes->extension, hook);
    return true;
}

} // namespace openglpanel::x11
