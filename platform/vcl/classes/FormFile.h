// Stands in for the class library's streaming of forms: the text form file (object Name: TClass
// ... end) read into a root component and written back with only the properties that differ from
// their stream default. The classes a form file names come from the class registry.
#pragma once

#include "platform/vcl/classes/Component.h"
#include "platform/wintypes/Export.h"

#include <string>

// Reads the form file into root: its own properties, then the components it holds, which it owns
// and which fill the root's published fields of the same names. Throws EReadError (or
// EClassNotFound) naming the line of the fault.
OPENGLPANEL_API void ReadFormText(TComponent* root, const std::string& text);

// Writes root and the components it owns as a form file.
OPENGLPANEL_API std::string WriteFormText(TComponent* root);
