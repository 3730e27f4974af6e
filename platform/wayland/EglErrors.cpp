/*
 * Turns an EGL error into the SystemResult a call reports. EglFailure scans the table for the
 * error, takes the row's name for the message and its Windows code, and falls back to the caller's
 * code when the row has none. An error not in the table keeps its number in the message and takes
 * the fallback code.
 */
#include "platform/wayland/EglErrors.h"

#include <EGL/egl.h>

#include <string>

namespace openglpanel::wayland {

namespace {

struct KnownError {
    EGLint error;
    const char* name;
    DWORD code;
};

// Marks a row with no code of its own, so the caller's fallback is used instead.
constexpr DWORD kOtherwise = 0;

const KnownError knownErrors[] = {
    {EGL_NOT_INITIALIZED, "EGL_NOT_INITIALIZED", kOtherwise},
    {EGL_BAD_ACCESS, "EGL_BAD_ACCESS", kOtherwise},
    {EGL_BAD_ALLOC, "EGL_BAD_ALLOC", ERROR_NOT_ENOUGH_MEMORY},
    {EGL_BAD_ATTRIBUTE, "EGL_BAD_ATTRIBUTE", ERROR_INVALID_PARAMETER},
    {EGL_BAD_CONFIG, "EGL_BAD_CONFIG", ERROR_INVALID_PIXEL_FORMAT},
    {EGL_BAD_CONTEXT, "EGL_BAD_CONTEXT", ERROR_INVALID_HANDLE},
    {EGL_BAD_CURRENT_SURFACE, "EGL_BAD_CURRENT_SURFACE", ERROR_INVALID_WINDOW_HANDLE},
    {EGL_BAD_DISPLAY, "EGL_BAD_DISPLAY", kOtherwise},
    {EGL_BAD_MATCH, "EGL_BAD_MATCH", ERROR_INVALID_PIXEL_FORMAT},
    {EGL_BAD_NATIVE_PIXMAP, "EGL_BAD_NATIVE_PIXMAP", kOtherwise},
    {EGL_BAD_NATIVE_WINDOW, "EGL_BAD_NATIVE_WINDOW", ERROR_INVALID_WINDOW_HANDLE},
    {EGL_BAD_PARAMETER, "EGL_BAD_PARAMETER", ERROR_INVALID_PARAMETER},
    {EGL_BAD_SURFACE, "EGL_BAD_SURFACE", ERROR_INVALID_WINDOW_HANDLE},
    {EGL_CONTEXT_LOST, "EGL_CONTEXT_LOST", kOtherwise},
};

} // namespace

wintypes::SystemResult EglFailure(const char* call, int eglError, DWORD otherwise)
{
    for (const KnownError& known : knownErrors) {
        if (known.error == eglError) {
            // For example, EglFailure("eglMakeCurrent", EGL_BAD_ACCESS, ERROR_BUSY) finds a row
            // with kOtherwise and gives ERROR_BUSY with "eglMakeCurrent failed with
            // EGL_BAD_ACCESS".
            return {known.code != kOtherwise ? known.code : otherwise,
                    std::string(call) + " failed with " + known.name};
        }
    }
    // The number appears in decimal, as std::to_string writes it.
    return {otherwise, std::string(call) + " failed with EGL error " + std::to_string(eglError)};
}

} // namespace openglpanel::wayland
