// Stands in for the thread's last-error code of Windows (GetLastError, SetLastError).
// Only the calls of this layer set it, and only when they fail, as Windows calls do.
#pragma once

#include "platform/wintypes/WinTypes.h"

OPENGLPANEL_API DWORD GetLastError();
OPENGLPANEL_API void SetLastError(DWORD errorCode);
