// How every call of the Windows stand-in begins, and what it leaves behind when it fails. A call
// opens an entry under its Windows name first thing: a failure a test planned for it is taken
// there (TestSeam.h), and while the entry is open a failure the call reports (SetLastError) is
// recorded under the name of the call the program made, with the X error that caused it when one
// did (NoteSystemFailure). Windows keeps only the code; the record is what a bug report needs beside it.
// With BATEAU_TRACE_FAILURES set to anything but empty or "0", each failure recorded is also
// written on standard error, and the panel's messages add its cause to their "label: code".
#pragma once

#include "platform/wintypes/WinTypes.h"
#include "platform/wintypes/WindowSystem.h"

#include <string>

namespace openglpanel::winapi {

class CallEntry {
public:
    explicit CallEntry(const char* name);
    ~CallEntry();
    CallEntry(const CallEntry&) = delete;
    CallEntry& operator=(const CallEntry&) = delete;

    // A test planned this call to fail now: the last-error code is set, the call returns failure.
    bool Refused() const { return refused_; }

private:
    const char* name_;
    CallEntry* outer_;
    bool refused_ = false;
};

// A step inside a call that a test may plan to fail (the GLX requests a call makes only
// sometimes: "glXMakeContextCurrent", "glXCreateNewContext"), with the code set then.
bool PlannedToFail(const char* step);

// A step of the window system failed (the X server answered a request with an error, say): its
// cause is recorded with the failure the call reports next, and its code is returned for that.
DWORD NoteSystemFailure(const wintypes::SystemResult& result);
// The same for a failure a test planned (the seam's planned failures).
void NotePlannedFailure();
// The same for a cause in words where no X error tells it (a request GLX refused on its side).
void NoteFailureCause(std::string cause);

// The thread's last failure reported inside an entry.
struct CallFailure {
    std::string call; // the call the program made ("wglCreateContext"); empty when none failed
    DWORD code = ERROR_SUCCESS;
    std::string cause; // the X error in words, "planned by a test", or empty
};
const CallFailure& LastCallFailure();
// "wglCreateContext failed with 2000: <cause>", or without the cause when there is none.
std::string DescribeCallFailure(const CallFailure& failure);
// Whether BATEAU_TRACE_FAILURES asks for the failures to be written out.
bool FailureTraceWanted();

// Used by SetLastError: a code set while an entry is open is that call's failure.
void RecordFailure(DWORD code);

} // namespace openglpanel::winapi
