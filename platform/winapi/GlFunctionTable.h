// Which OpenGL functions a context offers, from the Khronos registry's table of every OpenGL
// function (made at build time from gl.xml by scripts/gl-function-table.py): the version from
// which each profile has it, and the extensions that add it. wglGetProcAddress answers null for a
// function its current context does not offer; GetProcAddress on opengl32.dll gives the
// OpenGL 1.0 and 1.1 ones. Plain functions, tested without a display.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace openglpanel::winapi {

namespace gl_registry {

// One OpenGL function: the version (major * 10 + minor) from which the compatibility profile and
// the core profile have it, 0 for never, and its extensions: `extensionCount` entries of
// extensionReferences from `firstExtension`, each the extension's index times 4 plus the profiles
// it adds the function to (1 compatibility, 2 core).
struct GlFunction {
    const char* name;
    unsigned char compatibilityVersion;
    unsigned char coreVersion; // also a forward-compatible 3.0 or 3.1 context's: what 3.0 kept
    unsigned short firstExtension;
    unsigned short extensionCount;
};

extern const char* const extensionNames[];
extern const unsigned short extensionReferences[];
extern const GlFunction functions[]; // sorted by name
extern const std::size_t functionCount;

} // namespace gl_registry

// The registry's entry of an OpenGL function, null for a name it does not list.
const gl_registry::GlFunction* FindGlFunction(std::string_view name);

// What a context is: its version (major * 10 + minor), whether it is a core-profile context or a
// forward-compatible one, and whether it lists an extension.
struct GlContextOffer {
    int version = 0;
    bool core = false;
    bool forwardCompatible = false;
    std::function<bool(std::string_view)> listsExtension;
};

// The current context's version, profile and extensions, asked of OpenGL (GlContextOffer.cpp).
GlContextOffer AskCurrentGlContext();

// Whether the context offers the function: its profile has it at the context's version, or one
// of the extensions the context lists adds it to that profile. A forward-compatible 3.0 or 3.1
// context has the core profile's functions; a forward-compatible compatibility profile all of its
// own, as nothing is deprecated there.
bool OffersGlFunction(const gl_registry::GlFunction& function, const GlContextOffer& context);

// The functions of OpenGL 1.0 and 1.1, which opengl32.dll exports itself.
bool IsOpenGL11Function(std::string_view name);

} // namespace openglpanel::winapi
