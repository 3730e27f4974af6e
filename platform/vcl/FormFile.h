// Stands in for the class library's streaming of forms: a registry of component classes by name
// and the text form file (object Name: TClass ... end) read into a root component and written
// back with only the properties that differ from their stream default.
#pragma once

#include "platform/vcl/Component.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

using TComponentFactory = std::function<TComponent*(TComponent* owner)>;

void RegisterComponentClass(const char* className, TComponentFactory factory);
template <class T> void RegisterComponentClass(const char* className)
{
    RegisterComponentClass(className, [](TComponent* owner) -> TComponent* { return new T(owner); });
}
bool IsComponentClassRegistered(const std::string& className);

// Reads the form file into root: its own properties, then the components it holds, which it owns
// and which fill the root's published fields of the same names. Throws EReadError (or
// EClassNotFound) naming the line of the fault.
void ReadFormText(TComponent* root, const std::string& text);

// Writes root and the components it owns as a form file.
std::string WriteFormText(TComponent* root);

// The design environment's component palette: classes recorded under a page name.
void RegisterComponents(const char* page, std::initializer_list<const char*> classNames);
std::vector<std::string> ComponentsOnPage(const std::string& page);
