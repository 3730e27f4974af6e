// The OpenGL functions past version 1.1 that the modern example calls. As in any Windows program,
// the driver hands them out through wglGetProcAddress once a context is current, and they are
// called through pointers of the types <GL/glext.h> declares. The pointers live in one record
// per context rather than under the functions' own names, which the OpenGL library exports too.
#pragma once

#include "platform/winapi/WinApi.h"

#include <GL/gl.h> // brings <GL/glext.h>: the PFNGL...PROC types and the constants past 1.1

struct GlFunctions {
    // Shaders and programs (2.0)
    PFNGLCREATESHADERPROC CreateShader = nullptr;
    PFNGLSHADERSOURCEPROC ShaderSource = nullptr;
    PFNGLCOMPILESHADERPROC CompileShader = nullptr;
    PFNGLGETSHADERIVPROC GetShaderiv = nullptr;
    PFNGLGETSHADERINFOLOGPROC GetShaderInfoLog = nullptr;
    PFNGLDELETESHADERPROC DeleteShader = nullptr;
    PFNGLCREATEPROGRAMPROC CreateProgram = nullptr;
    PFNGLATTACHSHADERPROC AttachShader = nullptr;
    PFNGLLINKPROGRAMPROC LinkProgram = nullptr;
    PFNGLGETPROGRAMIVPROC GetProgramiv = nullptr;
    PFNGLGETPROGRAMINFOLOGPROC GetProgramInfoLog = nullptr;
    PFNGLUSEPROGRAMPROC UseProgram = nullptr;
    PFNGLGETUNIFORMLOCATIONPROC GetUniformLocation = nullptr;
    PFNGLUNIFORM2FPROC Uniform2f = nullptr;
    PFNGLUNIFORMMATRIX2FVPROC UniformMatrix2fv = nullptr;
    // Vertex arrays and buffers (1.5, 2.0, 3.0)
    PFNGLGENVERTEXARRAYSPROC GenVertexArrays = nullptr;
    PFNGLBINDVERTEXARRAYPROC BindVertexArray = nullptr;
    PFNGLGENBUFFERSPROC GenBuffers = nullptr;
    PFNGLBINDBUFFERPROC BindBuffer = nullptr;
    PFNGLBUFFERDATAPROC BufferData = nullptr;
    PFNGLVERTEXATTRIBPOINTERPROC VertexAttribPointer = nullptr;
    PFNGLENABLEVERTEXATTRIBARRAYPROC EnableVertexAttribArray = nullptr;
    // What the context is (3.0)
    PFNGLGETSTRINGIPROC GetStringi = nullptr;
    PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVPROC GetFramebufferAttachmentParameteriv = nullptr;
    // Debug output (GL_KHR_debug, core in 4.3): null when the context does not offer it.
    PFNGLDEBUGMESSAGECALLBACKPROC DebugMessageCallback = nullptr;
    PFNGLDEBUGMESSAGEINSERTPROC DebugMessageInsert = nullptr;

    // Fetches every function from the current context; throws Exception naming the first one the
    // driver does not hand out. The debug functions are fetched only when the context offers them.
    void Load();
    // Whether the current context names this extension (by its whole name).
    bool HasExtension(const char* name) const;
};
