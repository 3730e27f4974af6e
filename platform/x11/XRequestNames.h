// The name of an X request for traces and error descriptions, from Xlib's own tables only (no
// request is sent, so it may be asked from the error handler).
#pragma once

#include <string>

struct _XDisplay;

namespace openglpanel::x11 {

// A core request by its name in Xlib's error database ("X_MapWindow"); an extension's request by
// the extension's name, with the request's own name when the database has it
// ("GLX: X_GLXCreateContext"); "an extension's request" when the extension is not known here.
std::string XRequestName(_XDisplay* display, int majorCode, int minorCode);

} // namespace openglpanel::x11
