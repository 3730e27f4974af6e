// EGL's errors as the Windows codes the calls report, with the error named for the failure record.
#pragma once

#include "platform/wintypes/WindowSystem.h"

namespace openglpanel::wayland {

// "<call> failed with EGL_BAD_MATCH" and the code: EGL_BAD_ALLOC -> ERROR_NOT_ENOUGH_MEMORY,
// EGL_BAD_CONFIG and EGL_BAD_MATCH -> ERROR_INVALID_PIXEL_FORMAT, EGL_BAD_NATIVE_WINDOW and
// EGL_BAD_SURFACE -> ERROR_INVALID_WINDOW_HANDLE, EGL_BAD_CONTEXT -> ERROR_INVALID_HANDLE,
// EGL_BAD_ATTRIBUTE and EGL_BAD_PARAMETER -> ERROR_INVALID_PARAMETER, anything else `otherwise`.
wintypes::SystemResult EglFailure(const char* call, int eglError, DWORD otherwise);

} // namespace openglpanel::wayland
