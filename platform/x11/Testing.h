// What the tests read of the layer's state, and the layer itself never does:
// kept out of the headers the layer's code includes.
#pragma once

namespace openglpanel::x11 {

// X errors that arrived while no trap was open (swallowed, not fatal).
int UnexpectedXErrorCount();

} // namespace openglpanel::x11
