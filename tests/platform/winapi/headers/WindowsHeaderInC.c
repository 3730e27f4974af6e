/* <windows.h> as a C source of a ported program reads it, with the Khronos registry's wglext.h
 * after it, as loaders include it: every WGL name defined again identically, every handle type
 * the registry declares functions with present. Built (as C11, and as C++ by
 * WindowsHeaderInCpp.cpp) with every warning an error; nothing runs. */
#include <windows.h>

#include <GL/gl.h>
#include <GL/wglext.h>

/* The handle types and records the registry's WGL declarations name. */
typedef BOOL(WINAPI* DescribeLayerPlane)(HDC, int, int, UINT, LAYERPLANEDESCRIPTOR*);
typedef UINT(WINAPI* GetEnhMetaFilePixelFormat)(HENHMETAFILE, UINT, PIXELFORMATDESCRIPTOR*);
typedef BOOL(WINAPI* UseFontOutlines)(HDC, DWORD, DWORD, DWORD, FLOAT, FLOAT, int, LPGLYPHMETRICSFLOAT);
typedef BOOL(WINAPI* ReleasePbuffer)(HPBUFFERARB, HANDLE);
DescribeLayerPlane describeLayerPlane;
GetEnhMetaFilePixelFormat getEnhMetaFilePixelFormat;
UseFontOutlines useFontOutlines;
ReleasePbuffer releasePbuffer;
PGPU_DEVICE gpuDevice;
CHAR deviceName[sizeof gpuDevice->DeviceName];
RECT screen;
INT32 sync;
INT64 counter;
USHORT gamma;
LPVOID memory;

/* The usual loader: the extension's pointer first, opengl32.dll's export after it. */
PROC LoadFunction(const char* name)
{
    PROC address = wglGetProcAddress(name);
    if (address == NULL) {
        HMODULE module = LoadLibraryA("opengl32.dll");
        address = module != NULL ? (PROC)GetProcAddress(module, name) : NULL;
    }
    return address;
}

BOOL UsesTheWindowsCalls(HWND window)
{
    HDC dc = GetDC(window);
    PIXELFORMATDESCRIPTOR pfd = {sizeof(PIXELFORMATDESCRIPTOR),
                                 1,
                                 PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER,
                                 PFD_TYPE_RGBA,
                                 32,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 24,
                                 8,
                                 0,
                                 PFD_MAIN_PLANE,
                                 0,
                                 0,
                                 0,
                                 0};
    const int attributes[] = {WGL_CONTEXT_MAJOR_VERSION_ARB, 3, WGL_CONTEXT_PROFILE_MASK_ARB,
                              WGL_CONTEXT_CORE_PROFILE_BIT_ARB, 0};
    PFNWGLCREATECONTEXTATTRIBSARBPROC create =
        (PFNWGLCREATECONTEXTATTRIBSARBPROC)LoadFunction("wglCreateContextAttribsARB");
    PFNWGLGETEXTENSIONSSTRINGEXTPROC extensions =
        (PFNWGLGETEXTENSIONSSTRINGEXTPROC)LoadFunction("wglGetExtensionsStringEXT");
    HGLRC context;
    if (!SetPixelFormat(dc, ChoosePixelFormat(dc, &pfd), &pfd) || create == NULL || extensions == NULL) {
        return FALSE;
    }
    context = create(dc, NULL, attributes);
    if (context == NULL && GetLastError() == ERROR_INVALID_VERSION_ARB) {
        SetLastError(ERROR_SUCCESS);
    }
    return wglMakeCurrent(dc, context) && SwapBuffers(dc) && ReleaseDC(window, dc) == 1 &&
           INVALID_HANDLE_VALUE != (HANDLE)dc && FreeLibrary(LoadLibrary("OPENGL32.DLL"));
}
