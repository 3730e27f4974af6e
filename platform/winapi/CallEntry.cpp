// The calls' entries and the thread's failure record (see CallEntry.h).
#include "platform/winapi/CallEntry.h"

#include "platform/winapi/TestSeam.h"
#include "platform/x11/EnvironmentSwitch.h"

#include <cstdio>
#include <utility>

namespace openglpanel::winapi {

namespace {

// Per thread, as the last-error code is.
struct ThreadCalls {
    CallEntry* innermost = nullptr;
    const char* outermostName = nullptr; // the call the program made
    unsigned long callNumber = 0;        // counts the calls the program made
    unsigned long lastNumber = 0;        // the call the last failure is of
    std::string pendingCause;            // what the next failure of the open call is due to
    CallFailure last;
};
thread_local ThreadCalls calls;

} // namespace

CallEntry::CallEntry(const char* name) : name_(name), outer_(calls.innermost)
{
    if (outer_ == nullptr) {
        calls.outermostName = name_;
        ++calls.callNumber;
        calls.pendingCause.clear();
    }
    calls.innermost = this;
    refused_ = test_seam::ShouldFail(name_);
}

CallEntry::~CallEntry()
{
    calls.innermost = outer_;
    if (outer_ == nullptr) {
        calls.outermostName = nullptr;
    }
}

bool PlannedToFail(const char* step)
{
    return test_seam::ShouldFail(step);
}

DWORD NoteSystemFailure(const wintypes::SystemResult& result)
{
    if (result.Failed() && !result.cause.empty()) {
        calls.pendingCause = result.cause;
    }
    return result.code;
}

void NotePlannedFailure()
{
    calls.pendingCause = "planned by a test";
}

void NoteFailureCause(std::string cause)
{
    calls.pendingCause = std::move(cause);
}

const CallFailure& LastCallFailure()
{
    return calls.last;
}

std::string DescribeCallFailure(const CallFailure& failure)
{
    std::string text = failure.call + " failed with " + std::to_string(failure.code);
    if (!failure.cause.empty()) {
        text += ": " + failure.cause;
    }
    return text;
}

bool FailureTraceWanted()
{
    return x11::EnvironmentSwitchOn("BATEAU_TRACE_FAILURES");
}

void RecordFailure(DWORD code)
{
    if (calls.outermostName == nullptr || code == ERROR_SUCCESS) {
        return; // the program's own SetLastError, or a call clearing the code
    }
    // A call that passes on the code a step of its own failed with keeps the step's cause.
    std::string cause = std::exchange(calls.pendingCause, {});
    if (cause.empty() && calls.lastNumber == calls.callNumber && calls.last.code == code) {
        cause = calls.last.cause;
    }
    calls.last = CallFailure{calls.outermostName, code, std::move(cause)};
    calls.lastNumber = calls.callNumber;
    if (FailureTraceWanted()) {
        std::fprintf(stderr, "%s\n", DescribeCallFailure(calls.last).c_str());
        std::fflush(stderr);
    }
}

} // namespace openglpanel::winapi
