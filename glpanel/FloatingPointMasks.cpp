#include "glpanel/FloatingPointMasks.h"

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#else
#include <cfenv>
#endif

namespace openglpanel::glpanel {

#if defined(__x86_64__) || defined(__i386__)
// x87: invalid, denormal, zero divide, overflow, underflow and precision are bits 0 to 5 of the
// control word. SSE: the same six masks are bits 7 to 12 of MXCSR.
void MaskFloatingPointExceptions()
{
    unsigned short control = 0;
    __asm__ __volatile__("fnstcw %0" : "=m"(control));
    control |= 0x3F;
    __asm__ __volatile__("fldcw %0" : : "m"(control));
    _mm_setcsr(_mm_getcsr() | 0x1F80u);
}
#else
void MaskFloatingPointExceptions()
{
    fedisableexcept(FE_ALL_EXCEPT);
}
#endif

} // namespace openglpanel::glpanel
