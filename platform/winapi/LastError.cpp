// Stands in for the per-thread last-error code of Windows. Nothing else: no error texts
// (FormatMessage), no SetLastErrorEx. A code set inside one of the layer's calls is also that
// call's failure record (CallEntry.h).
#include "platform/winapi/LastError.h"

#include "platform/winapi/CallEntry.h"

namespace {
// Windows keeps the code per thread; so do we.
thread_local DWORD lastError = ERROR_SUCCESS;
} // namespace

DWORD GetLastError()
{
    return lastError;
}

void SetLastError(DWORD errorCode)
{
    lastError = errorCode;
    openglpanel::winapi::RecordFailure(errorCode);
}
