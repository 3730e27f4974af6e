// The test seam of the Windows stand-in: a test can make a named call fail with a given
// last-error code, collect message boxes instead of showing them, and read how many X errors
// arrived outside any call. Production code only asks ShouldFail at the start of each call (and
// before the GLX calls named below).
#pragma once

#include "platform/wintypes/WinTypes.h"

#include <string>
#include <vector>

namespace openglpanel::winapi::test_seam {

// The next `times` calls of the function named by its Windows name ("ChoosePixelFormat",
// "wglMakeCurrent", ...) fail as Windows reports failure, with SetLastError(errorCode). GLX calls
// that a Windows call makes only sometimes can be failed the same way by their GLX name:
// "glXMakeContextCurrent" (binding a context to a window, in wglMakeCurrent).
void FailCall(const char* name, DWORD errorCode, int times = 1);
void ClearFailures();

// Asked by every call of the layer at its start: true when the call must fail now, with the
// last-error code already set.
bool ShouldFail(const char* name);

struct ShownMessageBox {
    std::string text;
    std::string caption;
    UINT type = 0;
};

// While collecting, MessageBoxA records the box and answers IDOK without showing anything.
void CollectMessageBoxes(bool collect);
std::vector<ShownMessageBox> TakeMessageBoxes();

// Used by MessageBoxA: records the box and returns true when the seam is collecting.
bool RecordMessageBoxIfCollecting(const char* text, const char* caption, UINT type);

// X errors swallowed because no call of ours was waiting for them.
int UnexpectedXErrorCount();

} // namespace openglpanel::winapi::test_seam
