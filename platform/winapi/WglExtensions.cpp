// Stands in for the WGL extension mechanism: wglGetProcAddress and the extension strings of
// WGL_ARB_extensions_string and WGL_EXT_extensions_string. A WGL extension is served when the X
// server's GLX offers what it needs; OpenGL's own functions are GLX's answer.
#include "platform/winapi/WglExtensionCalls.h"

#include "platform/winapi/HandleRegistry.h"
#include "platform/winapi/LastError.h"
#include "platform/winapi/RenderingContext.h"
#include "platform/winapi/Wgl.h"
#include "platform/x11/DisplayRecord.h"
#include "platform/x11/GlxExtensions.h"
#include "platform/x11/XConnection.h"

#include <GL/glx.h>

#include <cstring>
#include <string>

using namespace openglpanel::winapi;
using namespace openglpanel::x11;

namespace {

// A WGL extension and the GLX extensions that can carry it (any one of them).
struct ServedExtension {
    const char* name;
    std::initializer_list<const char*> carriedBy; // empty: always served
};

const ServedExtension servedExtensions[] = {
    {"WGL_ARB_extensions_string", {}},
    {"WGL_EXT_extensions_string", {}},
    {"WGL_ARB_pixel_format", {}},
    {"WGL_ARB_multisample", {"GLX_ARB_multisample"}},
    {"WGL_ARB_framebuffer_sRGB", {"GLX_ARB_framebuffer_sRGB", "GLX_EXT_framebuffer_sRGB"}},
    {"WGL_EXT_framebuffer_sRGB", {"GLX_ARB_framebuffer_sRGB", "GLX_EXT_framebuffer_sRGB"}},
    {"WGL_ARB_create_context", {"GLX_ARB_create_context"}},
    {"WGL_ARB_create_context_profile", {"GLX_ARB_create_context_profile"}},
    {"WGL_EXT_swap_control", {"GLX_EXT_swap_control", "GLX_MESA_swap_control"}},
};

bool IsServed(const ServedExtension& extension, XDisplay* display, int screen)
{
    if (extension.carriedBy.size() == 0) {
        return true;
    }
    for (const char* carrier : extension.carriedBy) {
        if (GlxOffers(display, screen, carrier)) {
            return true;
        }
    }
    return false;
}

// The WGL extensions served for a display's screen, as one string.
std::string ServedList(XDisplay* display, int screen)
{
    std::string list;
    for (const ServedExtension& extension : servedExtensions) {
        if (IsServed(extension, display, screen)) {
            list += list.empty() ? "" : " ";
            list += extension.name;
        }
    }
    return list;
}

// The served list of a display's screen, made on its first need and kept in the display's record,
// as WGL's strings live on: until the display closes, and no longer (a display opened again gets
// a list of its own).
const char* ServedListOf(XDisplay* display, int screen)
{
    if (display == nullptr) {
        static const std::string withoutDisplay = ServedList(nullptr, 0); // what needs no GLX
        return withoutDisplay.c_str();
    }
    return DisplayRecord::Of(display)->WglExtensions(screen, [&] { return ServedList(display, screen); });
}

// The display the EXT form and wglGetProcAddress answer for: the current context's, or the
// process's connection.
std::pair<XDisplay*, int> CurrentDisplay()
{
    if (const DeviceContext* dc = RenderingContext::CurrentDCOnThisThread(); dc != nullptr) {
        return {dc->display, dc->screen};
    }
    XDisplay* display = XConnection::Process().Handle();
    return {display, display != nullptr ? DefaultScreen(display) : 0};
}

bool Serves(const char* name)
{
    const auto [display, screen] = CurrentDisplay();
    for (const ServedExtension& extension : servedExtensions) {
        if (std::strcmp(extension.name, name) == 0) {
            return IsServed(extension, display, screen);
        }
    }
    return false;
}

// The WGL functions wglGetProcAddress hands out, each with the extension that must be served.
struct WglFunction {
    const char* name;
    const char* extension;
    PROC address;
};

template <typename Function> PROC AddressOf(Function function)
{
    return reinterpret_cast<PROC>(function);
}

const WglFunction wglFunctions[] = {
    {"wglGetExtensionsStringARB", "WGL_ARB_extensions_string", AddressOf(&GetExtensionsStringARB)},
    {"wglGetExtensionsStringEXT", "WGL_EXT_extensions_string", AddressOf(&GetExtensionsStringEXT)},
    {"wglGetPixelFormatAttribivARB", "WGL_ARB_pixel_format", AddressOf(&GetPixelFormatAttribivARB)},
    {"wglGetPixelFormatAttribfvARB", "WGL_ARB_pixel_format", AddressOf(&GetPixelFormatAttribfvARB)},
    {"wglChoosePixelFormatARB", "WGL_ARB_pixel_format", AddressOf(&ChoosePixelFormatARB)},
    {"wglCreateContextAttribsARB", "WGL_ARB_create_context", AddressOf(&CreateContextAttribsARB)},
    {"wglSwapIntervalEXT", "WGL_EXT_swap_control", AddressOf(&SwapIntervalEXT)},
    {"wglGetSwapIntervalEXT", "WGL_EXT_swap_control", AddressOf(&GetSwapIntervalEXT)},
};

PROC NotFound()
{
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
}

} // namespace

const char* openglpanel::winapi::GetExtensionsStringARB(HDC dc)
{
    if (!HandleRegistry::Instance().deviceContexts.Contains(dc)) {
        SetLastError(ERROR_DC_NOT_FOUND);
        return nullptr;
    }
    return ServedListOf(dc->display, dc->screen);
}

const char* openglpanel::winapi::GetExtensionsStringEXT()
{
    const auto [display, screen] = CurrentDisplay();
    return ServedListOf(display, screen);
}

PROC wglGetProcAddress(LPCSTR name)
{
    if (name == nullptr || RenderingContext::CurrentOnThisThread() == nullptr) {
        return NotFound();
    }
    if (std::strncmp(name, "wgl", 3) == 0) {
        for (const WglFunction& function : wglFunctions) {
            if (std::strcmp(function.name, name) == 0) {
                return Serves(function.extension) ? function.address : NotFound();
            }
        }
        return NotFound();
    }
    const auto address = glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name));
    return address != nullptr ? reinterpret_cast<PROC>(address) : NotFound();
}
