// What the current OpenGL context offers, asked of it: the version it reports, whether it is a
// core-profile context or a forward-compatible one, and the extensions it lists (one by one from
// OpenGL 3.0, as a core profile has no list in one string).
#include "platform/winapi/GlFunctionTable.h"

#include "platform/winapi/WindowSystemInUse.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace openglpanel::winapi {

GlContextOffer AskCurrentGlContext()
{
    GlContextOffer offer;
    int major = 0;
    int minor = 0;
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version == nullptr || std::sscanf(version, "%d.%d", &major, &minor) != 2) {
        return offer;
    }
    offer.version = major * 10 + minor;
    auto names = std::make_shared<std::set<std::string, std::less<>>>();
    if (major >= 3) {
        GLint mask = 0;
        if (offer.version >= 32) {
            glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &mask);
        }
        offer.core = (mask & GL_CONTEXT_CORE_PROFILE_BIT) != 0;
        GLint flags = 0;
        glGetIntegerv(GL_CONTEXT_FLAGS, &flags);
        offer.forwardCompatible = (flags & GL_CONTEXT_FLAG_FORWARD_COMPATIBLE_BIT) != 0;
        auto* getStringi =
            reinterpret_cast<PFNGLGETSTRINGIPROC>(WindowSystemInUse().ProcAddress("glGetStringi"));
        GLint count = 0;
        glGetIntegerv(GL_NUM_EXTENSIONS, &count);
        for (GLint i = 0; getStringi != nullptr && i < count; ++i) {
            if (const auto* name =
                    reinterpret_cast<const char*>(getStringi(GL_EXTENSIONS, static_cast<GLuint>(i)))) {
                names->insert(name);
            }
        }
    } else if (const auto* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS))) {
        std::istringstream words(list);
        for (std::string name; words >> name;) {
            names->insert(name);
        }
    }
    offer.listsExtension = [names](std::string_view name) { return names->find(name) != names->end(); };
    return offer;
}

} // namespace openglpanel::winapi
