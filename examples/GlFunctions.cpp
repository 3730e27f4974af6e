#include "examples/GlFunctions.h"

#include "platform/vcl/Vcl.h"

#include <cstring>
#include <string>

namespace {

// wglGetProcAddress returns a PROC, a pointer to a function of no arguments, which the caller
// casts to the function's own type.
template <typename Function> void Fetch(Function& function, const char* name)
{
    function = reinterpret_cast<Function>(wglGetProcAddress(name));
    if (function == nullptr) {
        throw Exception(AnsiString("The OpenGL driver does not offer " + std::string(name) +
                                   ": this example needs OpenGL 3.3."));
    }
}

} // namespace

void GlFunctions::Load()
{
    Fetch(CreateShader, "glCreateShader");
    Fetch(ShaderSource, "glShaderSource");
    Fetch(CompileShader, "glCompileShader");
    Fetch(GetShaderiv, "glGetShaderiv");
    Fetch(GetShaderInfoLog, "glGetShaderInfoLog");
    Fetch(DeleteShader, "glDeleteShader");
    Fetch(CreateProgram, "glCreateProgram");
    Fetch(AttachShader, "glAttachShader");
    Fetch(LinkProgram, "glLinkProgram");
    Fetch(GetProgramiv, "glGetProgramiv");
    Fetch(GetProgramInfoLog, "glGetProgramInfoLog");
    Fetch(UseProgram, "glUseProgram");
    Fetch(GetUniformLocation, "glGetUniformLocation");
    Fetch(Uniform2f, "glUniform2f");
    Fetch(UniformMatrix2fv, "glUniformMatrix2fv");
    Fetch(GenVertexArrays, "glGenVertexArrays");
    Fetch(BindVertexArray, "glBindVertexArray");
    Fetch(GenBuffers, "glGenBuffers");
    Fetch(BindBuffer, "glBindBuffer");
    Fetch(BufferData, "glBufferData");
    Fetch(VertexAttribPointer, "glVertexAttribPointer");
    Fetch(EnableVertexAttribArray, "glEnableVertexAttribArray");
    Fetch(GetStringi, "glGetStringi");
    Fetch(GetFramebufferAttachmentParameteriv, "glGetFramebufferAttachmentParameteriv");

    // A driver may hand out an address for any name, so whether the context offers debug output
    // is asked of the context itself.
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    if (major > 4 || (major == 4 && minor >= 3) || HasExtension("GL_KHR_debug")) {
        Fetch(DebugMessageCallback, "glDebugMessageCallback");
        Fetch(DebugMessageInsert, "glDebugMessageInsert");
    }
}

// A core context lists its extensions one by one (glGetString(GL_EXTENSIONS) is gone there).
bool GlFunctions::HasExtension(const char* name) const
{
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* extension =
            reinterpret_cast<const char*>(GetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (extension != nullptr && std::strcmp(extension, name) == 0) {
            return true;
        }
    }
    return false;
}
