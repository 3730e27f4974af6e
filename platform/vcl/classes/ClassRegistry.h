// Stands in for the class library's registry of component classes: a form file names each
// component's class, and the registry makes one by that name. The design environment's component
// palette records registered classes under a page name.
#pragma once

#include "platform/vcl/classes/Component.h"
#include "platform/wintypes/Export.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

using TComponentFactory = std::function<TComponent*(TComponent* owner)>;

OPENGLPANEL_API void RegisterComponentClass(const char* className, TComponentFactory factory);
template <class T> void RegisterComponentClass(const char* className)
{
    RegisterComponentClass(className, [](TComponent* owner) -> TComponent* { return new T(owner); });
}
// The class library's own controls are known without registering them.
OPENGLPANEL_API bool IsComponentClassRegistered(const std::string& className);
// A new component of the class registered under that name, owned by owner; nullptr when there is
// no such class.
OPENGLPANEL_API TComponent* CreateComponent(const std::string& className, TComponent* owner);

OPENGLPANEL_API void RegisterComponents(const char* page, std::initializer_list<const char*> classNames);
OPENGLPANEL_API std::vector<std::string> ComponentsOnPage(const std::string& page);
