// Stands in for LoadLibraryA, GetProcAddress and FreeLibrary, for the one module a Windows OpenGL
// program asks for: opengl32.dll, which is the system's OpenGL library for OpenGL 1.0 and 1.1 and
// this library for the WGL calls.
#include "platform/winapi/Modules.h"

#include "platform/winapi/CallEntry.h"
#include "platform/winapi/FontCalls.h"
#include "platform/winapi/GlFunctionTable.h"
#include "platform/winapi/LastError.h"
#include "platform/winapi/Wgl.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>

using namespace openglpanel::winapi;

namespace {

// opengl32.dll as this process has loaded it: the system library's handle and the loads counted.
struct OpenGLModule {
    std::mutex lock;
    void* library = nullptr;
    int loads = 0;
};

OpenGLModule& TheOpenGLModule()
{
    static OpenGLModule module;
    return module;
}

// The handle programs get: the address of the module's record, never followed by them.
HMODULE OpenGLModuleHandle()
{
    return reinterpret_cast<HMODULE>(&TheOpenGLModule());
}

// "opengl32", whatever the case, the folder before it or ".dll" after it.
bool NamesOpenGL32(const char* fileName)
{
    std::string name = fileName;
    const std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) {
        name.erase(0, slash + 1);
    }
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".dll") == 0) {
        name.resize(name.size() - 4);
    }
    return name == "opengl32";
}

template <typename Function> FARPROC AddressOf(Function function)
{
    return reinterpret_cast<FARPROC>(function);
}

// The WGL calls opengl32.dll exports, which this library implements.
struct Export {
    const char* name;
    FARPROC address;
};

const Export wglExports[] = {
    {"wglCreateContext", AddressOf(&wglCreateContext)},
    {"wglDeleteContext", AddressOf(&wglDeleteContext)},
    {"wglGetCurrentContext", AddressOf(&wglGetCurrentContext)},
    {"wglGetCurrentDC", AddressOf(&wglGetCurrentDC)},
    {"wglGetProcAddress", AddressOf(&wglGetProcAddress)},
    {"wglMakeCurrent", AddressOf(&wglMakeCurrent)},
    {"wglShareLists", AddressOf(&wglShareLists)},
    {"wglUseFontBitmapsA", AddressOf(&wglUseFontBitmapsA)},
    {"wglUseFontOutlinesA", AddressOf(&wglUseFontOutlinesA)},
};

} // namespace

HMODULE LoadLibraryA(LPCSTR fileName)
{
    const CallEntry call("LoadLibraryA");
    if (call.Refused()) {
        return nullptr;
    }
    if (fileName == nullptr || !NamesOpenGL32(fileName)) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    OpenGLModule& module = TheOpenGLModule();
    const std::lock_guard<std::mutex> hold(module.lock);
    if (module.loads == 0) {
        // The OpenGL library this library itself draws with, in both its names.
        module.library = dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL);
        if (module.library == nullptr) {
            module.library = dlopen("libOpenGL.so.0", RTLD_NOW | RTLD_LOCAL);
        }
        if (module.library == nullptr) {
            NoteFailureCause(std::string("no OpenGL library: ") + dlerror());
            SetLastError(ERROR_MOD_NOT_FOUND);
            return nullptr;
        }
    }
    ++module.loads;
    return OpenGLModuleHandle();
}

FARPROC GetProcAddress(HMODULE handle, LPCSTR procName)
{
    const CallEntry call("GetProcAddress");
    if (call.Refused()) {
        return nullptr;
    }
    OpenGLModule& module = TheOpenGLModule();
    const std::lock_guard<std::mutex> hold(module.lock);
    if (handle != OpenGLModuleHandle() || module.loads == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // A name below 65536 is an export's ordinal; opengl32's are not part of its interface.
    if (reinterpret_cast<std::uintptr_t>(procName) < 0x10000) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    for (const Export& entry : wglExports) {
        if (std::strcmp(entry.name, procName) == 0) {
            return entry.address;
        }
    }
    if (IsOpenGL11Function(procName)) {
        if (void* address = dlsym(module.library, procName)) {
            return reinterpret_cast<FARPROC>(address);
        }
    }
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
}

BOOL FreeLibrary(HMODULE handle)
{
    const CallEntry call("FreeLibrary");
    if (call.Refused()) {
        return FALSE;
    }
    OpenGLModule& module = TheOpenGLModule();
    const std::lock_guard<std::mutex> hold(module.lock);
    if (handle != OpenGLModuleHandle() || module.loads == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (--module.loads == 0) {
        dlclose(module.library);
        module.library = nullptr;
    }
    return TRUE;
}
