// Stands in for the per-thread last-error code of Windows. Nothing else: no error texts
// (FormatMessage), no SetLastErrorEx.
#include "platform/winapi/LastError.h"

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
}
