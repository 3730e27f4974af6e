// Stands in for MessageBoxA: the box is shown by the presenter the class-library stand-in
// installs (a modal dialog); the test seam may collect it instead. Without a presenter the box
// goes to stderr. Owner windows, icons and button sets are left to the presenter.
#include "platform/winapi/ClassLibraryBridge.h"
#include "platform/winapi/TestSeam.h"
#include "platform/winapi/User.h"

#include <cstdio>
#include <mutex>

using namespace openglpanel::winapi;

namespace {

class MessageBoxPresenter {
public:
    void Set(std::function<int(const char*, const char*, UINT)> presenter)
    {
        std::lock_guard lock(mutex_);
        presenter_ = std::move(presenter);
    }
    std::function<int(const char*, const char*, UINT)> Get()
    {
        std::lock_guard lock(mutex_);
        return presenter_;
    }

private:
    std::mutex mutex_;
    std::function<int(const char*, const char*, UINT)> presenter_;
};

MessageBoxPresenter& Presenter()
{
    static auto* presenter = new MessageBoxPresenter; // boxes may be shown during exit
    return *presenter;
}

} // namespace

namespace openglpanel::winapi {

void SetMessageBoxPresenter(std::function<int(const char* text, const char* caption, UINT type)> presenter)
{
    Presenter().Set(std::move(presenter));
}

} // namespace openglpanel::winapi

int MessageBoxA(HWND /*owner*/, LPCSTR text, LPCSTR caption, UINT type)
{
    const char* shownText = text != nullptr ? text : "";
    const char* shownCaption = caption != nullptr ? caption : "Error"; // Windows' default caption
    if (test_seam::RecordMessageBoxIfCollecting(shownText, shownCaption, type)) {
        return IDOK;
    }
    if (auto presenter = Presenter().Get()) {
        return presenter(shownText, shownCaption, type);
    }
    std::fprintf(stderr, "%s: %s\n", shownCaption, shownText);
    return IDOK;
}
