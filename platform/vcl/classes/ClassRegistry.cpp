// The registry of component classes and the palette pages, kept for the life of the process.
#include "platform/vcl/classes/ClassRegistry.h"

#include <map>

namespace openglpanel::vcl {
void RegisterStandardClasses();
}

namespace {

// A function-local static, so registrations made from other files' static initializers find the
// map already built, whatever order those initializers run in.
std::map<std::string, TComponentFactory>& Registry()
{
    static std::map<std::string, TComponentFactory> registry;
    return registry;
}

// Registered on the first look-up, so that every form file finds them.
void EnsureStandardClasses()
{
    // The lambda runs once, on the first call, and C++ makes that initialization thread-safe; only
    // the two look-up functions call this, so a registration alone does not trigger it.
    static const bool done = [] {
        openglpanel::vcl::RegisterStandardClasses();
        return true;
    }();
    (void)done;
}

std::map<std::string, std::vector<std::string>>& Palette()
{
    static std::map<std::string, std::vector<std::string>> pages;
    return pages;
}

} // namespace

void RegisterComponentClass(const char* className, TComponentFactory factory)
{
    // operator[] adds or replaces, so a second registration under the same name replaces the
    // earlier factory.
    Registry()[className] = std::move(factory);
}

bool IsComponentClassRegistered(const std::string& className)
{
    EnsureStandardClasses();
    return Registry().count(className) != 0;
}

TComponent* CreateComponent(const std::string& className, TComponent* owner)
{
    EnsureStandardClasses();
    const auto found = Registry().find(className);
    // The factory's result is returned as it is; an unknown name gives nullptr rather than an
    // exception.
    return found == Registry().end() ? nullptr : found->second(owner);
}

void RegisterComponents(const char* page, std::initializer_list<const char*> classNames)
{
    for (const char* name : classNames) {
        // The page is created on first use, and names are appended in call order with duplicates
        // kept; ComponentsOnPage returns a copy, or an empty vector for an unknown page.
        Palette()[page].emplace_back(name);
    }
}

std::vector<std::string> ComponentsOnPage(const std::string& page)
{
    const auto found = Palette().find(page);
    return found == Palette().end() ? std::vector<std::string>() : found->second;
}
