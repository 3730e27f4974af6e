// Masks every floating-point exception of the calling thread, x87 and SSE alike, so that a division
// by zero or an overflow gives an infinity or a NaN instead of a fault.
#pragma once

namespace openglpanel::glpanel {

void MaskFloatingPointExceptions();

} // namespace openglpanel::glpanel
