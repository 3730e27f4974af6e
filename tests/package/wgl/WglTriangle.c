/* The Windows OpenGL part of a ported program, in C as such code often is: the usual start-up on
 * two windows the program's forms gave it (a legacy context on the first to load the WGL extension
 * functions; on the second a 4-sample format from wglChoosePixelFormatARB and a 3.3 core debug
 * context from wglCreateContextAttribsARB), OpenGL past 1.1 loaded with the Windows loader idiom
 * (wglGetProcAddress, then opengl32.dll's own export), a triangle drawn with a shader, and its
 * middle pixel read back. Built as C and, by WglTriangleCpp.cpp, as C++. */
#include "WglTriangle.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <stdio.h>
#include <string.h>

/* Counts the Check failures of one DrawTriangleTheWindowsWay call, which resets it to zero first;
   Shader and DrawTriangle add to the same count. */
static int failures;

static void Check(int condition, const char* what)
{
    printf("%s: %s\n", condition ? "ok" : "FAIL", what);
    failures += condition ? 0 : 1;
}

/* The loader every Windows OpenGL program has: extensions and OpenGL past 1.1 from the ICD, OpenGL
 * 1.1 from opengl32.dll itself. */
static PROC LoadGL(const char* name)
{
    /* Kept between calls, so opengl32.dll is loaded only on the first name wglGetProcAddress
       cannot give, and that handle is reused after that. */
    static HMODULE opengl32;
    /* wglGetProcAddress answers for the context current at the time of the call, so LoadGL is used
       only once the 3.3 core context is current. */
    PROC address = wglGetProcAddress(name);
    if (address == NULL) {
        if (opengl32 == NULL) {
            opengl32 = LoadLibraryA("opengl32.dll");
        }
        address = opengl32 != NULL ? (PROC)GetProcAddress(opengl32, name) : NULL;
    }
    return address;
}

/* Filled by LoadFunctions and used by Shader, DrawTriangle and the read-back, which run only after
   LoadFunctions has returned nonzero. */
static PFNGLCREATESHADERPROC pglCreateShader;
static PFNGLSHADERSOURCEPROC pglShaderSource;
static PFNGLCOMPILESHADERPROC pglCompileShader;
static PFNGLGETSHADERIVPROC pglGetShaderiv;
static PFNGLCREATEPROGRAMPROC pglCreateProgram;
static PFNGLATTACHSHADERPROC pglAttachShader;
static PFNGLLINKPROGRAMPROC pglLinkProgram;
static PFNGLGETPROGRAMIVPROC pglGetProgramiv;
static PFNGLUSEPROGRAMPROC pglUseProgram;
static PFNGLGENVERTEXARRAYSPROC pglGenVertexArrays;
static PFNGLBINDVERTEXARRAYPROC pglBindVertexArray;
static PFNGLGENBUFFERSPROC pglGenBuffers;
static PFNGLBINDBUFFERPROC pglBindBuffer;
static PFNGLBUFFERDATAPROC pglBufferData;
static PFNGLVERTEXATTRIBPOINTERPROC pglVertexAttribPointer;
static PFNGLENABLEVERTEXATTRIBARRAYPROC pglEnableVertexAttribArray;
static PFNGLGENFRAMEBUFFERSPROC pglGenFramebuffers;
static PFNGLBINDFRAMEBUFFERPROC pglBindFramebuffer;
static PFNGLGENRENDERBUFFERSPROC pglGenRenderbuffers;
static PFNGLBINDRENDERBUFFERPROC pglBindRenderbuffer;
static PFNGLRENDERBUFFERSTORAGEPROC pglRenderbufferStorage;
static PFNGLFRAMEBUFFERRENDERBUFFERPROC pglFramebufferRenderbuffer;
static PFNGLBLITFRAMEBUFFERPROC pglBlitFramebuffer;

/* Returns nonzero only when all 23 functions were found; a single missing one makes the whole load
   fail. */
static int LoadFunctions(void)
{
    pglCreateShader = (PFNGLCREATESHADERPROC)LoadGL("glCreateShader");
    pglShaderSource = (PFNGLSHADERSOURCEPROC)LoadGL("glShaderSource");
    pglCompileShader = (PFNGLCOMPILESHADERPROC)LoadGL("glCompileShader");
    pglGetShaderiv = (PFNGLGETSHADERIVPROC)LoadGL("glGetShaderiv");
    pglCreateProgram = (PFNGLCREATEPROGRAMPROC)LoadGL("glCreateProgram");
    pglAttachShader = (PFNGLATTACHSHADERPROC)LoadGL("glAttachShader");
    pglLinkProgram = (PFNGLLINKPROGRAMPROC)LoadGL("glLinkProgram");
    pglGetProgramiv = (PFNGLGETPROGRAMIVPROC)LoadGL("glGetProgramiv");
    pglUseProgram = (PFNGLUSEPROGRAMPROC)LoadGL("glUseProgram");
    pglGenVertexArrays = (PFNGLGENVERTEXARRAYSPROC)LoadGL("glGenVertexArrays");
    pglBindVertexArray = (PFNGLBINDVERTEXARRAYPROC)LoadGL("glBindVertexArray");
    pglGenBuffers = (PFNGLGENBUFFERSPROC)LoadGL("glGenBuffers");
    pglBindBuffer = (PFNGLBINDBUFFERPROC)LoadGL("glBindBuffer");
    pglBufferData = (PFNGLBUFFERDATAPROC)LoadGL("glBufferData");
    pglVertexAttribPointer = (PFNGLVERTEXATTRIBPOINTERPROC)LoadGL("glVertexAttribPointer");
    pglEnableVertexAttribArray = (PFNGLENABLEVERTEXATTRIBARRAYPROC)LoadGL("glEnableVertexAttribArray");
    pglGenFramebuffers = (PFNGLGENFRAMEBUFFERSPROC)LoadGL("glGenFramebuffers");
    pglBindFramebuffer = (PFNGLBINDFRAMEBUFFERPROC)LoadGL("glBindFramebuffer");
    pglGenRenderbuffers = (PFNGLGENRENDERBUFFERSPROC)LoadGL("glGenRenderbuffers");
    pglBindRenderbuffer = (PFNGLBINDRENDERBUFFERPROC)LoadGL("glBindRenderbuffer");
    pglRenderbufferStorage = (PFNGLRENDERBUFFERSTORAGEPROC)LoadGL("glRenderbufferStorage");
    pglFramebufferRenderbuffer = (PFNGLFRAMEBUFFERRENDERBUFFERPROC)LoadGL("glFramebufferRenderbuffer");
    pglBlitFramebuffer = (PFNGLBLITFRAMEBUFFERPROC)LoadGL("glBlitFramebuffer");
    return pglCreateShader && pglShaderSource && pglCompileShader && pglGetShaderiv && pglCreateProgram &&
           pglAttachShader && pglLinkProgram && pglGetProgramiv && pglUseProgram && pglGenVertexArrays &&
           pglBindVertexArray && pglGenBuffers && pglBindBuffer && pglBufferData && pglVertexAttribPointer &&
           pglEnableVertexAttribArray && pglGenFramebuffers && pglBindFramebuffer && pglGenRenderbuffers &&
           pglBindRenderbuffer && pglRenderbufferStorage && pglFramebufferRenderbuffer && pglBlitFramebuffer;
}

static GLuint Shader(GLenum type, const char* text)
{
    GLint compiled = GL_FALSE;
    /* The shader is returned even when compilation fails; the failure is only counted. */
    GLuint shader = pglCreateShader(type);
    pglShaderSource(shader, 1, &text, NULL);
    pglCompileShader(shader);
    pglGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    Check(compiled == GL_TRUE, "a shader compiled");
    return shader;
}

/* A yellow triangle over a blue background, drawn with a 3.3 core shader. */
static void DrawTriangle(int width, int height)
{
    static const char* vertexText = "#version 330 core\n"
                                    "layout(location = 0) in vec2 position;\n"
                                    "void main() { gl_Position = vec4(position, 0.0, 1.0); }\n";
    /* Green 0.8 becomes 0.8 × 255 = 204 in an 8-bit buffer. That is why the read-back accepts 200
       to 208 for green but exactly 255 for red and 0 for blue. */
    static const char* fragmentText = "#version 330 core\n"
                                      "out vec4 colour;\n"
                                      "void main() { colour = vec4(1.0, 0.8, 0.0, 1.0); }\n";
    /* Three corners in device coordinates. The centre (0, 0) lies inside, since at y = 0 the
       triangle spans x from -0.4 to 0.4; the middle-pixel check relies on this. */
    static const GLfloat corners[] = {-0.8f, -0.8f, 0.8f, -0.8f, 0.0f, 0.8f};
    GLint linked = GL_FALSE;
    GLuint program = pglCreateProgram();
    GLuint array = 0;
    GLuint buffer = 0;
    pglAttachShader(program, Shader(GL_VERTEX_SHADER, vertexText));
    pglAttachShader(program, Shader(GL_FRAGMENT_SHADER, fragmentText));
    pglLinkProgram(program);
    pglGetProgramiv(program, GL_LINK_STATUS, &linked);
    Check(linked == GL_TRUE, "the program linked");
    /* A core profile needs a vertex array object bound before vertex attributes are set up, so it
       comes before the buffer and pointer calls. */
    pglGenVertexArrays(1, &array);
    pglBindVertexArray(array);
    pglGenBuffers(1, &buffer);
    pglBindBuffer(GL_ARRAY_BUFFER, buffer);
    pglBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    /* Attribute 0 matches layout(location = 0) in the vertex shader: two floats per corner,
       tightly packed from the start of the bound buffer. */
    pglVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, NULL);
    pglEnableVertexAttribArray(0);
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.2f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    pglUseProgram(program);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

/* Order matters throughout. WGL extension functions can be fetched only while a context is
   current, and a window's pixel format can be set only once. So the legacy format and context go
   on loaderWindow, and the ARB format and context go on window. Returns the number of failed
   checks, which is 0 when everything was as asked. */
int DrawTriangleTheWindowsWay(HWND loaderWindow, HWND window, int width, int height)
{
    PIXELFORMATDESCRIPTOR pfd;
    HDC loaderDC = GetDC(loaderWindow);
    HDC dc = GetDC(window);
    HGLRC loaderRC;
    HGLRC rc = NULL;
    PFNWGLGETEXTENSIONSSTRINGARBPROC wglGetExtensionsStringARB;
    PFNWGLCHOOSEPIXELFORMATARBPROC wglChoosePixelFormatARB;
    PFNWGLCREATECONTEXTATTRIBSARBPROC wglCreateContextAttribsARB;
    /* Zero-terminated name and value pairs; WGL_SAMPLE_BUFFERS_ARB 1 with WGL_SAMPLES_ARB 4 asks
       for the 4-sample format that the later GL_SAMPLES check expects. */
    const int formatAttributes[] = {WGL_DRAW_TO_WINDOW_ARB,
                                    TRUE,
                                    WGL_SUPPORT_OPENGL_ARB,
                                    TRUE,
                                    WGL_DOUBLE_BUFFER_ARB,
                                    TRUE,
                                    WGL_PIXEL_TYPE_ARB,
                                    WGL_TYPE_RGBA_ARB,
                                    WGL_COLOR_BITS_ARB,
                                    24,
                                    WGL_DEPTH_BITS_ARB,
                                    24,
                                    WGL_SAMPLE_BUFFERS_ARB,
                                    1,
                                    WGL_SAMPLES_ARB,
                                    4,
                                    0};
    /* Also zero-terminated pairs, asking for 3.3 with the core profile and the debug flag. A
       driver may give a later version, which the version check below allows. */
    const int contextAttributes[] = {WGL_CONTEXT_MAJOR_VERSION_ARB,
                                     3,
                                     WGL_CONTEXT_MINOR_VERSION_ARB,
                                     3,
                                     WGL_CONTEXT_PROFILE_MASK_ARB,
                                     WGL_CONTEXT_CORE_PROFILE_BIT_ARB,
                                     WGL_CONTEXT_FLAGS_ARB,
                                     WGL_CONTEXT_DEBUG_BIT_ARB,
                                     0};
    int format = 0;
    UINT count = 0;
    GLint samples = 0, major = 0, minor = 0, profile = 0, flags = 0;
    GLubyte pixel[4] = {0, 0, 0, 0};
    GLuint resolved = 0, colour = 0;

    failures = 0;
    Check(loaderDC != NULL && dc != NULL, "the controls' windows have DCs");
    memset(&pfd, 0, sizeof pfd);
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 32;
    pfd.cDepthBits = 24;
    pfd.iLayerType = PFD_MAIN_PLANE;
    /* ChoosePixelFormat returns the nearest format the driver has; any legacy format serves,
       because this context only loads functions. */
    Check(SetPixelFormat(loaderDC, ChoosePixelFormat(loaderDC, &pfd), &pfd), "the loader's format set");
    loaderRC = wglCreateContext(loaderDC);
    Check(wglMakeCurrent(loaderDC, loaderRC), "the loader's context current");

    wglGetExtensionsStringARB =
        (PFNWGLGETEXTENSIONSSTRINGARBPROC)wglGetProcAddress("wglGetExtensionsStringARB");
    wglChoosePixelFormatARB = (PFNWGLCHOOSEPIXELFORMATARBPROC)wglGetProcAddress("wglChoosePixelFormatARB");
    wglCreateContextAttribsARB =
        (PFNWGLCREATECONTEXTATTRIBSARBPROC)wglGetProcAddress("wglCreateContextAttribsARB");
    Check(wglGetExtensionsStringARB && wglChoosePixelFormatARB && wglCreateContextAttribsARB,
          "the WGL extension functions loaded");
    /* A name nothing defines must give NULL, so that a NULL from LoadGL means the function is
       absent. */
    Check(wglGetProcAddress("glNoSuchFunctionXYZ") == NULL, "no address for a function nothing defines");
    /* Returns before any of the three extension functions is called, since one of them may be
       NULL. */
    if (failures != 0) {
        return failures;
    }
    /* The extension string is requested on the target window's DC; WGL_ARB_create_context_profile
       is the extension behind the profile mask attribute. */
    Check(strstr(wglGetExtensionsStringARB(dc), "WGL_ARB_create_context_profile") != NULL,
          "WGL_ARB_create_context_profile listed");
    /* Asks for at most one format; count must come back as 1 for format to hold a real choice. */
    Check(wglChoosePixelFormatARB(dc, formatAttributes, NULL, 1, &format, &count) && count == 1,
          "a 4-sample format chosen");
    /* SetPixelFormat takes a descriptor as well as the index, so pfd is refilled with the chosen
       format's description. */
    DescribePixelFormat(dc, format, sizeof pfd, &pfd);
    Check(SetPixelFormat(dc, format, &pfd), "the format set");
    rc = wglCreateContextAttribsARB(dc, NULL, contextAttributes);
    Check(rc != NULL && wglMakeCurrent(dc, rc), "a 3.3 core debug context current");
    /* Once rc is current the loader context is no longer needed, and deleting it does not affect
       rc. */
    wglDeleteContext(loaderRC);
    /* Because of the || short-circuit, LoadFunctions runs only when no check has failed and rc is
       current. If it is skipped or fails, one more failure is counted and the function returns. */
    if (failures != 0 || !LoadFunctions()) {
        Check(0, "OpenGL past 1.1 loaded");
        return failures;
    }
    glGetIntegerv(GL_SAMPLES, &samples);
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    glGetIntegerv(GL_CONTEXT_FLAGS, &flags);
    printf("context: OpenGL %d.%d, profile mask %d, flags %d, %d samples\n", major, minor, profile, flags,
           samples);
    /* major * 10 + minor turns 3.3 into 33 and 4.6 into 46, so any later version passes, while 3.2
       gives 32 and fails. */
    Check(major * 10 + minor >= 33 && profile == GL_CONTEXT_CORE_PROFILE_BIT, "OpenGL 3.3 or later, core");
    Check((flags & GL_CONTEXT_FLAG_DEBUG_BIT) != 0 && samples == 4, "a debug context with 4 samples");

    DrawTriangle(width, height);
    /* The multisampled picture resolved into a buffer of its own, then read back. */
    pglGenRenderbuffers(1, &colour);
    pglBindRenderbuffer(GL_RENDERBUFFER, colour);
    /* A single-sample RGBA8 renderbuffer the size of the window receives the resolved picture. */
    pglRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    pglGenFramebuffers(1, &resolved);
    /* Only the draw framebuffer changes here. The read framebuffer stays the window's multisampled
       one, so the blit copies from it into colour and resolves the 4 samples. */
    pglBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved);
    pglFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    /* Source and target rectangles are the same size, as a resolving blit requires, and GL_NEAREST
       suits equal sizes. */
    pglBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    pglBindFramebuffer(GL_READ_FRAMEBUFFER, resolved);
    /* Reads one pixel at the viewport centre, for example (50, 50) in a 100 by 100 window, which
       falls at device coordinates (0, 0) inside the triangle. */
    glReadPixels(width / 2, height / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    printf("middle pixel: %d %d %d\n", pixel[0], pixel[1], pixel[2]);
    Check(pixel[0] == 255 && pixel[1] >= 200 && pixel[1] <= 208 && pixel[2] == 0,
          "the triangle drawn by the shader");
    Check(glGetError() == GL_NO_ERROR, "no OpenGL error");
    /* Binding 0 to GL_FRAMEBUFFER resets both the read and draw bindings to the window, so
       SwapBuffers shows the drawn picture. */
    pglBindFramebuffer(GL_FRAMEBUFFER, 0);
    Check(SwapBuffers(dc), "the picture shown");

    /* No context is left current before rc is deleted, and then the DCs are given back to their
       windows. */
    wglMakeCurrent(NULL, NULL);
    wglDeleteContext(rc);
    ReleaseDC(window, dc);
    ReleaseDC(loaderWindow, loaderDC);
    return failures;
}
