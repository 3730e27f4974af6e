// Stands in for the WGL extension mechanism: wglGetProcAddress and the extension strings of
// WGL_ARB_extensions_string and WGL_EXT_extensions_string. A WGL extension is served when the
// window system can carry it (for GLX: when the X server's GLX offers what it needs). An OpenGL
// function is handed out when the current context offers it (its version's, or an extension's
// it lists, by the Khronos registry's table), from the window system; OpenGL 1.0 and 1.1's are
// not, as Windows' opengl32.dll keeps those to itself (GetProcAddress gives them).
#include "platform/winapi/WglExtensionCalls.h"

#include "platform/winapi/GlFunctionTable.h"
#include "platform/winapi/HandleRegistry.h"
#include "platform/winapi/LastError.h"
#include "platform/winapi/RenderingContext.h"
#include "platform/winapi/Wgl.h"
#include "platform/winapi/WindowSystemInUse.h"

#include <cstring>
#include <string>

using namespace openglpanel::winapi;

namespace {

// The WGL extensions this layer implements; those marked always need nothing of the window
// system, the others are served where it carries them.
struct ServedExtension {
    const char* name;
    bool always;
};

const ServedExtension servedExtensions[] = {
    {"WGL_ARB_extensions_string", true}, {"WGL_EXT_extensions_string", true},
    {"WGL_ARB_pixel_format", true},      {"WGL_ARB_multisample", false},
    {"WGL_ARB_framebuffer_sRGB", false}, {"WGL_EXT_framebuffer_sRGB", false},
    {"WGL_ARB_create_context", false},   {"WGL_ARB_create_context_profile", false},
    {"WGL_EXT_swap_control", false},
};

// `dc` null: the window system's default screen.
bool IsServed(const ServedExtension& extension, const DeviceContext* dc)
{
    return extension.always || WindowSystemInUse().Carries(dc, extension.name);
}

// The WGL extensions served for a DC's screen, as one string.
std::string ServedList(const DeviceContext* dc)
{
    std::string list;
    for (const ServedExtension& extension : servedExtensions) {
        if (IsServed(extension, dc)) {
            list += list.empty() ? "" : " ";
            list += extension.name;
        }
    }
    return list;
}

// The served list of a DC's screen, made on its first need and kept by the window system, as
// WGL's strings live on: until the display closes, and no longer (a display opened again gets a
// list of its own).
const char* ServedListOf(const DeviceContext* dc)
{
    return WindowSystemInUse().KeptForScreen(dc, [dc] { return ServedList(dc); });
}

bool Serves(const char* name)
{
    // The EXT form and wglGetProcAddress answer for the current context's screen.
    const DeviceContext* dc = RenderingContext::CurrentDCOnThisThread();
    for (const ServedExtension& extension : servedExtensions) {
        if (std::strcmp(extension.name, name) == 0) {
            return IsServed(extension, dc);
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
    return ServedListOf(dc);
}

const char* openglpanel::winapi::GetExtensionsStringEXT()
{
    return ServedListOf(RenderingContext::CurrentDCOnThisThread());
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
    const gl_registry::GlFunction* function = FindGlFunction(name);
    if (function == nullptr || IsOpenGL11Function(name) ||
        !OffersGlFunction(*function, RenderingContext::CurrentOnThisThread()->GlOffer())) {
        return NotFound();
    }
    void* address = WindowSystemInUse().ProcAddress(name);
    return address != nullptr ? reinterpret_cast<PROC>(address) : NotFound();
}
