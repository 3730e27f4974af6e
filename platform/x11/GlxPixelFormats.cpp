// Stands in for the list of pixel formats a Windows display driver offers: built from the GLX
// framebuffer configurations (window-capable, RGBA, TrueColor visual), single-sampled ones first.
// Colour bits count red, green and blue only, as Windows does for 24-bit formats.
#include "platform/x11/GlxPixelFormats.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <bit>
#include <optional>
#include <unordered_map>
#include <utility>

namespace openglpanel::x11 {

namespace {

#ifndef GLX_SWAP_METHOD_OML
constexpr int GLX_SWAP_METHOD_OML = 0x8060;
constexpr int GLX_SWAP_EXCHANGE_OML = 0x8061;
constexpr int GLX_SWAP_COPY_OML = 0x8062;
#endif
#ifndef GLX_FRAMEBUFFER_SRGB_CAPABLE_ARB
constexpr int GLX_FRAMEBUFFER_SRGB_CAPABLE_ARB = 0x20B2;
#endif

int Attribute(Display* display, GLXFBConfig config, int attribute)
{
    int value = 0;
    if (glXGetFBConfigAttrib(display, config, attribute, &value) != Success) {
        return 0;
    }
    return value;
}

BYTE ShiftOf(unsigned long mask)
{
    return mask == 0 ? 0 : static_cast<BYTE>(std::countr_zero(mask));
}

PIXELFORMATDESCRIPTOR Describe(Display* display, GLXFBConfig config, const XVisualInfo& visual)
{
    auto bits = [&](int attribute) { return static_cast<BYTE>(Attribute(display, config, attribute)); };
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    pfd.nVersion = 1;
    const bool doubleBuffered = Attribute(display, config, GLX_DOUBLEBUFFER) != 0;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
    // Single-buffered formats claim GDI support as Windows' generic ones do: OpenGL draws to the
    // front buffer, where GDI would draw too. This layer draws no GDI on GL windows itself.
    pfd.dwFlags |= doubleBuffered ? PFD_DOUBLEBUFFER : PFD_SUPPORT_GDI;
    if (Attribute(display, config, GLX_STEREO) != 0) {
        pfd.dwFlags |= PFD_STEREO;
    }
    if (doubleBuffered) {
        const int swapMethod = Attribute(display, config, GLX_SWAP_METHOD_OML);
        if (swapMethod == GLX_SWAP_COPY_OML) {
            pfd.dwFlags |= PFD_SWAP_COPY;
        } else if (swapMethod == GLX_SWAP_EXCHANGE_OML) {
            pfd.dwFlags |= PFD_SWAP_EXCHANGE;
        }
    }
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cRedBits = bits(GLX_RED_SIZE);
    pfd.cGreenBits = bits(GLX_GREEN_SIZE);
    pfd.cBlueBits = bits(GLX_BLUE_SIZE);
    pfd.cAlphaBits = bits(GLX_ALPHA_SIZE);
    pfd.cColorBits = static_cast<BYTE>(pfd.cRedBits + pfd.cGreenBits + pfd.cBlueBits);
    pfd.cRedShift = ShiftOf(visual.red_mask);
    pfd.cGreenShift = ShiftOf(visual.green_mask);
    pfd.cBlueShift = ShiftOf(visual.blue_mask);
    if (pfd.cAlphaBits != 0) {
        // Alpha sits in the bits of a 32-bit pixel that no colour channel uses, the top byte,
        // whether the visual carries it (ARGB) or only the GL buffers do.
        pfd.cAlphaShift = ShiftOf(0xFFFFFFFFul & ~(visual.red_mask | visual.green_mask | visual.blue_mask));
    }
    pfd.cAccumRedBits = bits(GLX_ACCUM_RED_SIZE);
    pfd.cAccumGreenBits = bits(GLX_ACCUM_GREEN_SIZE);
    pfd.cAccumBlueBits = bits(GLX_ACCUM_BLUE_SIZE);
    pfd.cAccumAlphaBits = bits(GLX_ACCUM_ALPHA_SIZE);
    pfd.cAccumBits =
        static_cast<BYTE>(pfd.cAccumRedBits + pfd.cAccumGreenBits + pfd.cAccumBlueBits + pfd.cAccumAlphaBits);
    pfd.cDepthBits = bits(GLX_DEPTH_SIZE);
    pfd.cStencilBits = bits(GLX_STENCIL_SIZE);
    pfd.cAuxBuffers = bits(GLX_AUX_BUFFERS);
    pfd.iLayerType = PFD_MAIN_PLANE;
    return pfd;
}

// The format a configuration makes; none when it has no visual after all.
std::optional<PixelFormatOffer> DescribeFormat(Display* display, GLXFBConfig config)
{
    XVisualInfo* visual = glXGetVisualFromFBConfig(display, config);
    if (visual == nullptr) {
        return std::nullopt;
    }
    const bool sampled = Attribute(display, config, GLX_SAMPLE_BUFFERS) != 0;
    PixelFormatOffer format{config, visual->visualid, Describe(display, config, *visual),
                            sampled ? Attribute(display, config, GLX_SAMPLES) : 0,
                            Attribute(display, config, GLX_FRAMEBUFFER_SRGB_CAPABLE_ARB) != 0};
    XFree(visual);
    return format;
}

} // namespace

std::vector<PixelFormatOffer> QueryGlxPixelFormats(XDisplay* display, int screen)
{
    if (display == nullptr) {
        return {};
    }
    const std::vector<GLXFBConfig> configs = OfferedGlxConfigs(display, screen);
    std::vector<std::optional<PixelFormatOffer>> described(configs.size());
    DescribeGlxConfigs(display, configs, 0, configs.size(), described);
    return ArrangeGlxPixelFormats(described);
}

// The configurations a format can be made of (window-capable, RGBA, with a TrueColor visual), in
// the order glXGetFBConfigs lists them. One glXChooseFBConfig leaves the others out: asking each
// configuration would cost one search of the display's whole list per attribute, as Mesa looks a
// configuration up anew at every glXGetFBConfigAttrib (840 configurations under Xvfb). What the
// choice keeps comes back in its own sorted order, so it is put back in the listing's order: the
// numbers a program sees do not depend on GLX's sorting rules.
std::vector<GLXFBConfig> OfferedGlxConfigs(XDisplay* display, int screen)
{
    constexpr int dontCare = static_cast<int>(GLX_DONT_CARE);
    // Window-capable, RGBA, with a TrueColor visual, anything else.
    const std::pair<int, int> wanted[] = {
        {GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT}, {GLX_RENDER_TYPE, GLX_RGBA_BIT},  {GLX_X_RENDERABLE, True},
        {GLX_X_VISUAL_TYPE, GLX_TRUE_COLOR}, {GLX_DOUBLEBUFFER, dontCare},     {GLX_STEREO, dontCare},
        {GLX_CONFIG_CAVEAT, dontCare},       {GLX_TRANSPARENT_TYPE, dontCare},
    };
    std::vector<int> attributes;
    for (const auto& [attribute, value] : wanted) {
        attributes.insert(attributes.end(), {attribute, value});
    }
    attributes.push_back(None);
    int listed = 0;
    GLXFBConfig* all = glXGetFBConfigs(display, screen, &listed);
    if (all == nullptr) {
        return {};
    }
    std::unordered_map<GLXFBConfig, int> placeOf;
    for (int i = 0; i < listed; ++i) {
        placeOf.emplace(all[i], i);
    }
    XFree(all);
    int chosen = 0;
    GLXFBConfig* offered = glXChooseFBConfig(display, screen, attributes.data(), &chosen);
    if (offered == nullptr) {
        return {};
    }
    std::vector<GLXFBConfig> configs(offered, offered + chosen);
    XFree(offered);
    std::erase_if(configs, [&](GLXFBConfig config) { return !placeOf.contains(config); });
    std::sort(configs.begin(), configs.end(),
              [&](GLXFBConfig a, GLXFBConfig b) { return placeOf.at(a) < placeOf.at(b); });
    return configs;
}

void DescribeGlxConfigs(XDisplay* display, const std::vector<GLXFBConfig>& configs, std::size_t from,
                        std::size_t to, std::vector<std::optional<PixelFormatOffer>>& described)
{
    for (std::size_t i = from; i < to; ++i) {
        described[i] = DescribeFormat(display, configs[i]);
    }
}

std::vector<PixelFormatOffer>
ArrangeGlxPixelFormats(const std::vector<std::optional<PixelFormatOffer>>& described)
{
    std::vector<PixelFormatOffer> formats;
    std::vector<PixelFormatOffer> multisampled;
    for (const std::optional<PixelFormatOffer>& format : described) {
        if (format) {
            (format->samples != 0 ? multisampled : formats).push_back(*format);
        }
    }
    // The configurations themselves belong to the display and outlive the lists GLX gave.
    formats.insert(formats.end(), multisampled.begin(), multisampled.end());
    return formats;
}

} // namespace openglpanel::x11
