#include "platform/x11/DisplayRecord.h"

#include "platform/x11/DisplayCloseHook.h"
#include "platform/x11/Testing.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

namespace openglpanel::x11 {

namespace {

// The records of the displays open now, by display. Never destroyed, as the process's connection
// is never closed: nothing is sent to a server while static objects are destroyed.
struct Registry {
    std::mutex mutex;
    std::map<XDisplay*, std::shared_ptr<DisplayRecord>> records;
};

Registry& Records()
{
    static auto* registry = new Registry;
    return *registry;
}

} // namespace

std::shared_ptr<DisplayRecord> DisplayRecord::Of(XDisplay* display)
{
    if (display == nullptr) {
        return nullptr;
    }
    Registry& registry = Records();
    const std::lock_guard lock(registry.mutex);
    std::shared_ptr<DisplayRecord>& record = registry.records[display];
    if (record == nullptr) {
        record.reset(new DisplayRecord(display));
        record->droppedAtClose_ = CallAtDisplayClose(display, DropAtClose);
    }
    return record;
}

DisplayRecord::~DisplayRecord() = default;

int DisplayRecord::DropAtClose(XDisplay* display, XExtCodes*)
{
    std::shared_ptr<DisplayRecord> record;
    {
        Registry& registry = Records();
        const std::lock_guard lock(registry.mutex);
        const auto found = registry.records.find(display);
        if (found == registry.records.end()) {
            return 0;
        }
        record = std::move(found->second);
        registry.records.erase(found);
    }
    // The connection is still open, but no extension's request may be sent now (see
    // SharedMemoryReads::ConnectionClosing). The rest goes with the record, outside the lock.
    record->sharedMemory_.ConnectionClosing();
    return 0;
}

int DisplayRecord::GlxErrorBase()
{
    const std::lock_guard lock(mutex_);
    if (!glxErrorBase_) {
        int errorBase = 0;
        int eventBase = 0;
        glxErrorBase_ = glXQueryExtension(display_, &errorBase, &eventBase) ? errorBase : -1;
    }
    return *glxErrorBase_;
}

const ScreenCapabilities& DisplayRecord::Screen(int screen)
{
    const std::lock_guard lock(mutex_);
    auto [found, made] = screens_.try_emplace(screen);
    if (made) {
        ScreenCapabilities& capabilities = found->second;
        const char* list = glXQueryExtensionsString(display_, screen);
        capabilities.glxExtensions = list != nullptr ? list : "";
        const char* offered = capabilities.glxExtensions.c_str();
        capabilities.swapControl = ListsName(offered, "GLX_EXT_swap_control")    ? SwapControl::Ext
                                   : ListsName(offered, "GLX_MESA_swap_control") ? SwapControl::Mesa
                                                                                 : SwapControl::NotOffered;
    }
    return found->second;
}

const char* DisplayRecord::WglExtensions(int screen, const std::function<std::string()>& make)
{
    {
        const std::lock_guard lock(mutex_);
        if (const auto found = wglExtensions_.find(screen); found != wglExtensions_.end()) {
            return found->second.c_str();
        }
    }
    // Made outside the lock: the maker asks this record what GLX offers. Two threads may both
    // make it; the first one's is kept, so every caller gets the same pointer.
    std::string made = make();
    const std::lock_guard lock(mutex_);
    return wglExtensions_.try_emplace(screen, std::move(made)).first->second.c_str();
}

int GlxErrorBaseOf(XDisplay* display)
{
    const std::shared_ptr<DisplayRecord> record = DisplayRecord::Of(display);
    return record != nullptr ? record->GlxErrorBase() : -1;
}

bool DisplayRecordKept(XDisplay* display)
{
    Registry& registry = Records();
    const std::lock_guard lock(registry.mutex);
    return registry.records.contains(display);
}

} // namespace openglpanel::x11
