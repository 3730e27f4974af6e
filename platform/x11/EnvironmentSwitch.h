// The program's switches in the environment (BATEAU_TRACE_X_ERRORS, BATEAU_TRACE_PIXEL_FORMATS,
// BATEAU_NO_MITSHM, ...) all read the same way: on when set to anything but empty or "0".
#pragma once

namespace openglpanel::x11 {

// True when the variable `name` is set to anything but empty or "0". Read at each call, so a
// program or test may switch it on or off at any time.
bool EnvironmentSwitchOn(const char* name);

} // namespace openglpanel::x11
