// Stands in for the thread's last-error code of Windows (GetLastError, SetLastError).
// Only the calls of this layer set it, and only when they fail, as Windows calls do.
#pragma once

#include "platform/wintypes/WinTypes.h"

// typedef, not using, and (void) for no arguments: these headers are read as C too.
// NOLINTBEGIN(modernize-use-using,modernize-redundant-void-arg)

OPENGLPANEL_C_BEGIN

OPENGLPANEL_API DWORD GetLastError(void);
OPENGLPANEL_API void SetLastError(DWORD errorCode);

OPENGLPANEL_C_END
// NOLINTEND(modernize-use-using,modernize-redundant-void-arg)
