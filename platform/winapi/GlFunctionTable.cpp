// Lookups in the registry's table of OpenGL functions (GlFunctionTable.h).
#include "platform/winapi/GlFunctionTable.h"

#include <algorithm>

namespace openglpanel::winapi {

// Binary search: the table must stay sorted by name in byte order, or lookups miss. Null when the
// name is absent.
const gl_registry::GlFunction* FindGlFunction(std::string_view name)
{
    const gl_registry::GlFunction* begin = gl_registry::functions;
    const gl_registry::GlFunction* end = begin + gl_registry::functionCount;
    const auto* found = std::lower_bound(
        begin, end, name, [](const gl_registry::GlFunction& function, std::string_view wanted) {
            return std::string_view(function.name) < wanted;
        });
    // lower_bound gives the first entry not before the name, which may be another name or the end.
    return found != end && found->name == name ? found : nullptr;
}

bool OffersGlFunction(const gl_registry::GlFunction& function, const GlContextOffer& context)
{
    // What OpenGL 3.0 deprecated is gone from a core profile and from a forward-compatible context
    // that has no profile yet.
    const bool withoutDeprecated = context.core || (context.forwardCompatible && context.version < 32);
    // Bit 1 of an extension reference marks the compatibility profile and bit 2 the core one; the
    // rest, divided by 4, indexes extensionNames. For example, reference 9 is extension 2,
    // compatibility only.
    const int profile = withoutDeprecated ? 2 : 1;
    const int since = withoutDeprecated ? function.coreVersion : function.compatibilityVersion;
    // Versions are major × 10 + minor, so 3.3 is 33; 0 means the function is not in that profile's
    // core at any version.
    if (since != 0 && since <= context.version) {
        return true;
    }
    for (int i = 0; i < function.extensionCount; ++i) {
        const unsigned reference = gl_registry::extensionReferences[function.firstExtension + i];
        // listsExtension is empty in an offer whose version string could not be read.
        if ((reference & static_cast<unsigned>(profile)) != 0 && context.listsExtension &&
            context.listsExtension(gl_registry::extensionNames[reference / 4])) {
            return true;
        }
    }
    return false;
}

bool IsOpenGL11Function(std::string_view name)
{
    const gl_registry::GlFunction* function = FindGlFunction(name);
    // 11 is OpenGL 1.1.
    return function != nullptr && function->compatibilityVersion != 0 && function->compatibilityVersion <= 11;
}

} // namespace openglpanel::winapi
