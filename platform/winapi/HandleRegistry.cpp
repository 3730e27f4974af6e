// The process's tables of live handles. It implements no Windows call itself.
#include "platform/winapi/HandleRegistry.h"

using namespace openglpanel::winapi;

namespace openglpanel::winapi {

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

} // namespace openglpanel::winapi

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
