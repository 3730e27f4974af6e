// The GLX extension's error numbers, counted from its first error on a display (the error base
// glXQueryExtension gives; DisplayRecord keeps it). The one list of them in the tree.
#pragma once

namespace openglpanel::x11 {

enum GlxError : int {
    GLXBadContext = 0,
    GLXBadContextState = 1,
    GLXBadDrawable = 2,
    GLXBadPixmap = 3,
    GLXBadContextTag = 4,
    GLXBadCurrentWindow = 5,
    GLXBadRenderRequest = 6,
    GLXBadLargeRequest = 7,
    GLXUnsupportedPrivateRequest = 8,
    GLXBadFBConfig = 9,
    GLXBadPbuffer = 10,
    GLXBadCurrentDrawable = 11,
    GLXBadWindow = 12,
    GLXBadProfileARB = 13, // GLX_ARB_create_context_profile
};

} // namespace openglpanel::x11
