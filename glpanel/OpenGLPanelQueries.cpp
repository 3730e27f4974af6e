// What the machine offers: an OpenGL extension of the current context by its whole name, and the
// screen's bits per pixel, read and (as far as the display allows) changed.
#include "glpanel/OpenGLPanel.h"

#include <GL/gl.h>

#include <cstring>

bool TOpenGLPanel::QueryOpenGLExtention(AnsiString Extention)
{
    const char* name = Extention.c_str();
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
