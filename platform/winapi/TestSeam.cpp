// The test seam: planned failures of named calls and collected message boxes. It implements no
// Windows call; a test drives it, and the layer's calls consult it.
#include "platform/winapi/TestSeam.h"

#include "platform/winapi/CallEntry.h"
#include "platform/winapi/LastError.h"
#include "platform/x11/Testing.h"
#include "platform/x11/XErrorTrap.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>

using namespace openglpanel::winapi;
using namespace openglpanel::x11;

namespace openglpanel::winapi::test_seam {
namespace {

// Failures a test has planned, by call name.
class FailurePlan {
public:
    void Add(const char* name, DWORD errorCode, int times)
    {
        std::lock_guard lock(mutex_);
        if (times > 0) {
            planned_[name] = Planned{errorCode, times};
        } else {
            planned_.erase(name);
        }
    }
    void Clear()
    {
        std::lock_guard lock(mutex_);
        planned_.clear();
    }
    // Uses up one planned failure of the call, if any; gives its error code.
    bool Take(const char* name, DWORD& errorCode)
    {
        std::lock_guard lock(mutex_);
        if (planned_.empty()) {
            return false;
        }
        auto found = planned_.find(name);
        if (found == planned_.end()) {
            return false;
        }
        errorCode = found->second.errorCode;
        if (--found->second.times == 0) {
            planned_.erase(found);
        }
        return true;
    }

private:
    struct Planned {
        DWORD errorCode;
        int times;
    };
    std::mutex mutex_;
    std::map<std::string, Planned, std::less<>> planned_;
};

class MessageBoxCollector {
public:
    void SetCollecting(bool collect)
    {
        std::lock_guard lock(mutex_);
        collecting_ = collect;
    }
    bool RecordIfCollecting(const char* text, const char* caption, UINT type)
    {
        std::lock_guard lock(mutex_);
        if (!collecting_) {
            return false;
        }
        shown_.push_back(
            ShownMessageBox{text != nullptr ? text : "", caption != nullptr ? caption : "", type});
        return true;
    }
    std::vector<ShownMessageBox> Take()
    {
        std::lock_guard lock(mutex_);
        return std::exchange(shown_, {});
    }

private:
    std::mutex mutex_;
    bool collecting_ = false;
    std::vector<ShownMessageBox> shown_;
};

// Never destroyed: calls may consult the seam while static objects are being torn down.
FailurePlan& Plan()
{
    static auto* plan = new FailurePlan;
    return *plan;
}

MessageBoxCollector& Collector()
{
    static auto* collector = new MessageBoxCollector;
    return *collector;
}

} // namespace

void FailCall(const char* name, DWORD errorCode, int times)
{
    Plan().Add(name, errorCode, times);
}

void ClearFailures()
{
    Plan().Clear();
}

bool ShouldFail(const char* name)
{
    DWORD errorCode = ERROR_SUCCESS;
    if (!Plan().Take(name, errorCode)) {
        return false;
    }
    NotePlannedFailure();
    SetLastError(errorCode);
    return true;
}

void CollectMessageBoxes(bool collect)
{
    Collector().SetCollecting(collect);
}

std::vector<ShownMessageBox> TakeMessageBoxes()
{
    return Collector().Take();
}

bool RecordMessageBoxIfCollecting(const char* text, const char* caption, UINT type)
{
    return Collector().RecordIfCollecting(text, caption, type);
}

int UnexpectedXErrorCount()
{
    return ::UnexpectedXErrorCount();
}

} // namespace openglpanel::winapi::test_seam
