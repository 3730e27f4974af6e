// What the machine offers: an OpenGL extension of the current context by its whole name (from the
// one string of a compatibility context, or name by name in a core one), and the screen's bits per
// pixel, read and (as far as the display allows) changed.
#include "glpanel/OpenGLPanel.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>

#include <cstring>

namespace {

// A core or forward-compatible context has no list of extensions as one string: it names them one
// by one (glGetStringi, from OpenGL 3.0).
bool NamesExtensionsOneByOne()
{
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0;
    int minor = 0;
    if (version == nullptr || std::sscanf(version, "%d.%d", &major, &minor) != 2 || major < 3) {
        return false;
    }
    GLint flags = 0;
    glGetIntegerv(GL_CONTEXT_FLAGS, &flags);
    GLint profile = 0;
    if (major * 10 + minor >= 32) {
        glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    }
    return (flags & GL_CONTEXT_FLAG_FORWARD_COMPATIBLE_BIT) != 0 ||
           (profile & GL_CONTEXT_CORE_PROFILE_BIT) != 0;
}

bool IsNamedOneByOne(const char* name)
{
    const auto getStringi = reinterpret_cast<PFNGLGETSTRINGIPROC>(wglGetProcAddress("glGetStringi"));
    if (getStringi == nullptr) {
        return false;
    }
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* each = reinterpret_cast<const char*>(getStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (each != nullptr && std::strcmp(each, name) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

bool TOpenGLPanel::QueryOpenGLExtention(AnsiString Extention)
{
    const char* name = Extention.c_str();
    if (NamesExtensionsOneByOne()) {
        return IsNamedOneByOne(name);
    }
    const std::size_t length = std::strlen(name);
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (extensions == nullptr) {
        return false;
    }
    // Names are separated by spaces; only a whole name matches.
    const char* position = extensions;
    while (*position != '\0') {
        const std::size_t token = std::strcspn(position, " ");
        if (token == length && std::strncmp(position, name, length) == 0) {
            return true;
        }
        position += token;
        if (*position == ' ') {
            ++position;
        }
    }
    return false;
}

int TOpenGLPanel::GetDisplayBPP()
{
    HDC screen = GetDC(nullptr);
    const int bits = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    return bits;
}

bool TOpenGLPanel::SetDisplayBPP(int BitsPerPixel)
{
    DEVMODEA mode{};
    mode.dmSize = sizeof(DEVMODEA);
    mode.dmFields = DM_BITSPERPEL;
    mode.dmBitsPerPel = static_cast<DWORD>(BitsPerPixel);
    return ChangeDisplaySettingsA(&mode, 0) == DISP_CHANGE_SUCCESSFUL;
}
