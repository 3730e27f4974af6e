// The tables of live handles behind the Windows calls: windows, device contexts, rendering
// contexts (owned here) and GDI objects (owned by whoever made them). Every call validates its
// handles here, so a stale handle gives the Windows failure instead of a dangling pointer.
#pragma once

#include "platform/winapi/RenderingContext.h"
#include "platform/wintypes/Records.h"

#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace openglpanel::winapi {

// Records of one kind owned by the registry, looked up by handle.
template <typename Record> class OwnedRecords {
public:
    Record* Add(std::unique_ptr<Record> record)
    {
        std::lock_guard lock(mutex_);
        Record* handle = record.get();
        records_.emplace(handle, std::move(record));
        return handle;
    }
    // Takes the record out of the table; the caller decides when it dies.
    std::unique_ptr<Record> Remove(Record* handle)
    {
        std::lock_guard lock(mutex_);
        auto found = records_.find(handle);
        if (found == records_.end()) {
            return nullptr;
        }
        std::unique_ptr<Record> record = std::move(found->second);
        records_.erase(found);
        return record;
    }
    bool Contains(const Record* handle) const
    {
        std::lock_guard lock(mutex_);
        return handle != nullptr && records_.count(const_cast<Record*>(handle)) != 0;
    }
    std::vector<Record*> All() const
    {
        std::lock_guard lock(mutex_);
        std::vector<Record*> all;
        all.reserve(records_.size());
        for (const auto& entry : records_) {
            all.push_back(entry.first);
        }
        return all;
    }

private:
    mutable std::mutex mutex_;
    std::unordered_map<Record*, std::unique_ptr<Record>> records_;
};

class HandleRegistry {
public:
    // The one table of the process, as Windows keeps one handle table per process.
    static HandleRegistry& Instance();

    OwnedRecords<WindowRecord> windows;
    OwnedRecords<DeviceContext> deviceContexts;
    OwnedRecords<RenderingContext> renderingContexts;

    void AddGdiObject(GdiObject* object);
    void RemoveGdiObject(GdiObject* object);
    bool IsGdiObject(const GdiObject* object) const;

private:
    HandleRegistry() = default;

    mutable std::mutex gdiMutex_;
    std::unordered_set<const GdiObject*> gdiObjects_;
};

} // namespace openglpanel::winapi
