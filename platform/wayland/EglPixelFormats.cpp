// Stands in for the list of pixel formats a Windows display driver offers, from EGL's
// configurations (see EglPixelFormats.h). Colour bits count red, green and blue only, as Windows
// does for 24-bit formats; the channels are packed as the Wayland buffer formats pack them, blue
// lowest, then green, red and alpha.
#include "platform/wayland/EglPixelFormats.h"

#include <EGL/egl.h>

namespace openglpanel::wayland {

namespace {

int Attribute(EGLDisplay display, EGLConfig config, EGLint attribute)
{
    EGLint value = 0;
    return eglGetConfigAttrib(display, config, attribute, &value) == EGL_TRUE ? value : 0;
}

// Channels of at most 8 bits, as the formats a Windows driver describes (the deeper ones, 10 bits,
// are buffer formats a compositor need not take), and an alpha channel: the buffer's alpha is made
// opaque before each swap (OpaqueAlpha.h), which a format without one cannot be, since its unused
// byte still takes what OpenGL writes and screenshots read it as alpha.
bool WindowsChannels(EGLDisplay display, EGLConfig config)
{
    return Attribute(display, config, EGL_RED_SIZE) <= 8 && Attribute(display, config, EGL_GREEN_SIZE) <= 8 &&
           Attribute(display, config, EGL_BLUE_SIZE) <= 8 && Attribute(display, config, EGL_ALPHA_SIZE) > 0;
}

bool DrawsOpenGlToAWindow(EGLDisplay display, EGLConfig config)
{
    return (Attribute(display, config, EGL_SURFACE_TYPE) & EGL_WINDOW_BIT) != 0 &&
           (Attribute(display, config, EGL_RENDERABLE_TYPE) & EGL_OPENGL_BIT) != 0 &&
           Attribute(display, config, EGL_COLOR_BUFFER_TYPE) == EGL_RGB_BUFFER &&
           Attribute(display, config, EGL_RED_SIZE) > 0 && WindowsChannels(display, config);
}

PIXELFORMATDESCRIPTOR Describe(EGLDisplay display, EGLConfig config)
{
    auto bits = [&](EGLint attribute) { return static_cast<BYTE>(Attribute(display, config, attribute)); };
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cRedBits = bits(EGL_RED_SIZE);
    pfd.cGreenBits = bits(EGL_GREEN_SIZE);
    pfd.cBlueBits = bits(EGL_BLUE_SIZE);
    pfd.cAlphaBits = bits(EGL_ALPHA_SIZE);
    pfd.cColorBits = static_cast<BYTE>(pfd.cRedBits + pfd.cGreenBits + pfd.cBlueBits);
    pfd.cBlueShift = 0;
    pfd.cGreenShift = pfd.cBlueBits;
    pfd.cRedShift = static_cast<BYTE>(pfd.cBlueBits + pfd.cGreenBits);
    if (pfd.cAlphaBits != 0) {
        pfd.cAlphaShift = static_cast<BYTE>(pfd.cRedShift + pfd.cRedBits);
    }
    pfd.cDepthBits = bits(EGL_DEPTH_SIZE);
    pfd.cStencilBits = bits(EGL_STENCIL_SIZE);
    pfd.iLayerType = PFD_MAIN_PLANE;
    return pfd;
}

} // namespace

std::vector<wintypes::PixelFormatOffer> QueryEglPixelFormats(void* eglDisplay, bool srgb)
{
    EGLint count = 0;
    if (eglDisplay == nullptr || eglGetConfigs(eglDisplay, nullptr, 0, &count) != EGL_TRUE || count <= 0) {
        return {};
    }
    std::vector<EGLConfig> configs(static_cast<std::size_t>(count));
    eglGetConfigs(eglDisplay, configs.data(), count, &count);
    configs.resize(static_cast<std::size_t>(count));
    std::vector<wintypes::PixelFormatOffer> formats;
    std::vector<wintypes::PixelFormatOffer> multisampled;
    for (EGLConfig config : configs) {
        if (!DrawsOpenGlToAWindow(eglDisplay, config)) {
            continue;
        }
        wintypes::PixelFormatOffer format;
        format.config = config;
        format.visualId = static_cast<unsigned long>(Attribute(eglDisplay, config, EGL_NATIVE_VISUAL_ID));
        format.descriptor = Describe(eglDisplay, config);
        const bool sampled = Attribute(eglDisplay, config, EGL_SAMPLE_BUFFERS) != 0;
        format.samples = sampled ? Attribute(eglDisplay, config, EGL_SAMPLES) : 0;
        format.srgbCapable = srgb && format.descriptor.cRedBits == 8 && format.descriptor.cGreenBits == 8 &&
                             format.descriptor.cBlueBits == 8;
        (sampled ? multisampled : formats).push_back(format);
    }
    formats.insert(formats.end(), multisampled.begin(), multisampled.end());
    return formats;
}

} // namespace openglpanel::wayland
