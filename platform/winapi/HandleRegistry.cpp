// The process's tables of live handles, and the display that calls naming no window use.
// It implements no Windows call itself.
#include "platform/winapi/HandleRegistry.h"

#include "platform/x11/XErrorTrap.h"

#include <X11/Xlib.h>

#include <chrono>
#include <thread>

HandleRegistry& HandleRegistry::Instance()
{
    // Never destroyed: GDI objects living in static storage unregister during exit.
    static auto* registry = new HandleRegistry;
    return *registry;
}

void HandleRegistry::AddGdiObject(GdiObject* object)
{
    std::lock_guard lock(gdiMutex_);
    gdiObjects_.insert(object);
}

void HandleRegistry::RemoveGdiObject(GdiObject* object)
{
    std::lock_guard lock(gdiMutex_);
    gdiObjects_.erase(object);
}

bool HandleRegistry::IsGdiObject(const GdiObject* object) const
{
    std::lock_guard lock(gdiMutex_);
    return object != nullptr && gdiObjects_.count(object) != 0;
}

XDisplay* HandleRegistry::OwnDisplay(const char* name)
{
    std::lock_guard lock(displayMutex_);
    if (ownDisplay_ == nullptr) {
        // Screen DCs and GL windows may hold it at any time, so it is never closed. A busy X
        // server may refuse a connection for a moment, so it is asked a few times.
        for (int attempt = 0; attempt < 20 && ownDisplay_ == nullptr; ++attempt) {
            ownDisplay_ = XOpenDisplay(name);
            if (ownDisplay_ == nullptr) {
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
            }
        }
        if (ownDisplay_ != nullptr) {
            InstallXErrorHandler();
        }
    }
    return ownDisplay_;
}

// ---- GdiObject: every object is a live handle while it exists -----------------------------

GdiObject::GdiObject()
{
    HandleRegistry::Instance().AddGdiObject(this);
}

GdiObject::GdiObject(const GdiObject& other) : stock(other.stock)
{
    HandleRegistry::Instance().AddGdiObject(this);
}

GdiObject::~GdiObject()
{
    HandleRegistry::Instance().RemoveGdiObject(this);
}
