// The WGL extensions on the real X server and Mesa, used as a Windows program uses them: a legacy
// context made current to load the functions with wglGetProcAddress, then the pixel format chosen
// and the context made through them.
#include "AttachedWindowTest.h"
#include "platform/wintypes/Records.h"

#include "platform/winapi/WglExtensionCalls.h"
#include "platform/x11/GlxPixelFormats.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace openglpanel::x11;

namespace {

// What the program fetches once it has a context, as it would on Windows.
struct Loaded {
    // Each pointer is null until SetUp loads it through wglGetProcAddress. SetUp then asserts that
    // all six are non-null, so test bodies call them without checking.
    PFNWGLGETEXTENSIONSSTRINGARBPROC getExtensionsStringARB = nullptr;
    PFNWGLGETEXTENSIONSSTRINGEXTPROC getExtensionsStringEXT = nullptr;
    PFNWGLCHOOSEPIXELFORMATARBPROC choosePixelFormatARB = nullptr;
    PFNWGLGETPIXELFORMATATTRIBIVARBPROC getPixelFormatAttribivARB = nullptr;
    PFNWGLGETPIXELFORMATATTRIBFVARBPROC getPixelFormatAttribfvARB = nullptr;
    PFNWGLCREATECONTEXTATTRIBSARBPROC createContextAttribsARB = nullptr;
};

// The fixture puts the loader context on a 16×16 window of its own, which leaves the fixture's
// `dc` free for tests to set its pixel format. Each test starts with the loader context current
// and the six extension functions loaded.
class WglExtensions : public AttachedWindowTest {
protected:
    // A legacy context on a window of its own, current, and the functions loaded through it.
    void SetUp() override
    {
        AttachedWindowTest::SetUp();
        loaderWindow = Attach(16, 16);
        loaderDC = GetDC(loaderWindow);
        SetFormat(loaderDC, DefaultsRequest());
        loaderContext = CreateContext(loaderDC);
        // Loading has to follow the make-current, because wglGetProcAddress finds nothing without
        // a current context, as the first test checks.
        ASSERT_EQ(wglMakeCurrent(loaderDC, loaderContext), TRUE) << GetLastError();
        wgl.getExtensionsStringARB = reinterpret_cast<PFNWGLGETEXTENSIONSSTRINGARBPROC>(
            wglGetProcAddress("wglGetExtensionsStringARB"));
        wgl.getExtensionsStringEXT = reinterpret_cast<PFNWGLGETEXTENSIONSSTRINGEXTPROC>(
            wglGetProcAddress("wglGetExtensionsStringEXT"));
        wgl.choosePixelFormatARB =
            reinterpret_cast<PFNWGLCHOOSEPIXELFORMATARBPROC>(wglGetProcAddress("wglChoosePixelFormatARB"));
        wgl.getPixelFormatAttribivARB = reinterpret_cast<PFNWGLGETPIXELFORMATATTRIBIVARBPROC>(
            wglGetProcAddress("wglGetPixelFormatAttribivARB"));
        wgl.getPixelFormatAttribfvARB = reinterpret_cast<PFNWGLGETPIXELFORMATATTRIBFVARBPROC>(
            wglGetProcAddress("wglGetPixelFormatAttribfvARB"));
        wgl.createContextAttribsARB = reinterpret_cast<PFNWGLCREATECONTEXTATTRIBSARBPROC>(
            wglGetProcAddress("wglCreateContextAttribsARB"));
        ASSERT_NE(wgl.getExtensionsStringARB, nullptr);
        ASSERT_NE(wgl.getExtensionsStringEXT, nullptr);
        ASSERT_NE(wgl.choosePixelFormatARB, nullptr);
        ASSERT_NE(wgl.getPixelFormatAttribivARB, nullptr);
        ASSERT_NE(wgl.getPixelFormatAttribfvARB, nullptr);
        ASSERT_NE(wgl.createContextAttribsARB, nullptr);
    }

    // This reads one attribute of the main plane (layer 0) on `dc`. If the call fails, the failure
    // is recorded and -1 is returned, so the test goes on with a value that matches no real
    // attribute.
    int Attribute(int format, int attribute)
    {
        int value = -1;
        EXPECT_EQ(wgl.getPixelFormatAttribivARB(dc, format, 0, 1, &attribute, &value), TRUE)
            << GetLastError();
        return value;
    }

    // The formats wglChoosePixelFormatARB gives for the list, best first.
    std::vector<int> Choose(const std::vector<int>& attributes)
    {
        // There is room for 512 formats. The call writes at most that many and reports in `count`
        // how many it wrote, and the resize then drops the unused tail. The caller's list must end
        // with 0.
        std::vector<int> formats(512);
        UINT count = 0;
        EXPECT_EQ(wgl.choosePixelFormatARB(dc, attributes.data(), nullptr, static_cast<UINT>(formats.size()),
                                           formats.data(), &count),
                  TRUE)
            << GetLastError();
        formats.resize(count);
        return formats;
    }

    HWND loaderWindow = nullptr;
    HDC loaderDC = nullptr;
    HGLRC loaderContext = nullptr;
    Loaded wgl;
};

bool Lists(const char* list, const char* name)
{
    // Padding both the list and the name with spaces makes only whole names match.
    // "WGL_ARB_pixel_format" is found in "A WGL_ARB_pixel_format B" but not inside
    // "WGL_ARB_pixel_format_float".
    const std::string spaced = " " + std::string(list) + " ";
    return spaced.find(" " + std::string(name) + " ") != std::string::npos;
}

// ---- Loading ------------------------------------------------------------------------------------

TEST_F(WglExtensions, ProcAddressesNeedACurrentContextAndWork)
{
    // With no context current, every name below must come back null, even the 1.0 function
    // glGetString.
    ASSERT_EQ(wglMakeCurrent(nullptr, nullptr), TRUE);
    for (const char* name : {"glGetStringi", "wglChoosePixelFormatARB", "glGetString"}) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(wglGetProcAddress(name), nullptr) << name;
        EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND) << name;
    }

    // The loader context is restored so that the lookups below have a context to answer for.
    ASSERT_EQ(wglMakeCurrent(loaderDC, loaderContext), TRUE);
    // An entry point past 1.1 answers as the context does; a 1.0 one comes from opengl32.dll.
    using GetIntegerv = void(APIENTRY*)(GLenum, GLint*); // a 1.0 function: glext.h has no type for it
    HMODULE opengl32 = LoadLibraryA("opengl32.dll");
    ASSERT_NE(opengl32, nullptr) << GetLastError();
    // glGetIntegerv comes from the module's exports and glGetStringi from wglGetProcAddress, so
    // each lookup path is exercised once.
    const auto getIntegerv = reinterpret_cast<GetIntegerv>(GetProcAddress(opengl32, "glGetIntegerv"));
    const auto getStringi = reinterpret_cast<PFNGLGETSTRINGIPROC>(wglGetProcAddress("glGetStringi"));
    ASSERT_NE(getIntegerv, nullptr);
    ASSERT_NE(getStringi, nullptr);
    GLint major = 0;
    GLint minor = 0;
    getIntegerv(GL_MAJOR_VERSION, &major);
    getIntegerv(GL_MINOR_VERSION, &minor);
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // The version string begins with "major.minor". Comparing the first three characters holds
    // while both numbers have one digit: "4.5 (Compatibility Profile) Mesa …" gives "4.5".
    EXPECT_EQ(version.substr(0, 3), std::to_string(major) + "." + std::to_string(minor)) << version;
    GLint extensions = 0;
    getIntegerv(GL_NUM_EXTENSIONS, &extensions);
    ASSERT_GT(extensions, 0);
    EXPECT_STRNE(reinterpret_cast<const char*>(getStringi(GL_EXTENSIONS, 0)), "");

    // This FreeLibrary balances the LoadLibraryA above, so the module's load count is back where
    // it was.
    EXPECT_EQ(FreeLibrary(opengl32), TRUE);

    // A WGL name the stand-in does not serve is not found, whatever GLX would answer.
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(wglGetProcAddress("wglAllocateMemoryNV"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
}

TEST_F(WglExtensions, TheExtensionStringsListWhatGlxCarries)
{
    // The ARB form takes a DC and the EXT form takes none, but both must return the same text.
    const char* arb = wgl.getExtensionsStringARB(dc);
    ASSERT_NE(arb, nullptr);
    EXPECT_STREQ(arb, wgl.getExtensionsStringEXT());
    const std::string glx = glXQueryExtensionsString(display, DefaultScreen(display));
    const auto offers = [&](const char* name) { return Lists(glx.c_str(), name); };
    // Each row states whether a WGL extension is listed. Three are always listed, WGL_ARB_pbuffer
    // never is, and the rest are listed exactly when the server lists a matching GLX extension, or
    // either of two where there are two.
    const struct {
        const char* wgl;
        bool served;
    } rows[] = {
        {"WGL_ARB_extensions_string", true},
        {"WGL_EXT_extensions_string", true},
        {"WGL_ARB_pixel_format", true},
        {"WGL_ARB_multisample", offers("GLX_ARB_multisample")},
        {"WGL_ARB_framebuffer_sRGB",
         offers("GLX_ARB_framebuffer_sRGB") || offers("GLX_EXT_framebuffer_sRGB")},
        {"WGL_ARB_create_context", offers("GLX_ARB_create_context")},
        {"WGL_ARB_create_context_profile", offers("GLX_ARB_create_context_profile")},
        {"WGL_EXT_swap_control", offers("GLX_EXT_swap_control") || offers("GLX_MESA_swap_control")},
        {"WGL_ARB_pbuffer", false},
    };
    for (const auto& row : rows) {
        // Both directions are checked, so a listed extension without its GLX counterpart fails
        // just as an unlisted one with it does.
        EXPECT_EQ(Lists(arb, row.wgl), row.served) << row.wgl << " in \"" << arb << "\"";
    }
    // What Mesa offers under Xvfb: every extension the panel needs.
    EXPECT_TRUE(Lists(arb, "WGL_ARB_create_context_profile")) << arb;
    EXPECT_TRUE(Lists(arb, "WGL_ARB_multisample")) << arb;

    SetLastError(ERROR_SUCCESS);
    // An integer cast to HDC that names no DC gets a null string and ERROR_DC_NOT_FOUND.
    EXPECT_EQ(wgl.getExtensionsStringARB(reinterpret_cast<HDC>(0x10)), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_DC_NOT_FOUND);
}

// Xvfb offers no swap control: the extension is not listed, its functions are not found, and the
// call fails as a driver without it would.
TEST_F(WglExtensions, SwapControlIsAbsentWhereGlxHasNone)
{
    const std::string glx = glXQueryExtensionsString(display, DefaultScreen(display));
    // The expectations below describe only a server without swap control, so a server that has it
    // skips the test instead of failing.
    if (Lists(glx.c_str(), "GLX_EXT_swap_control") || Lists(glx.c_str(), "GLX_MESA_swap_control")) {
        GTEST_SKIP() << "this X server offers swap control";
    }
    EXPECT_FALSE(Lists(wgl.getExtensionsStringEXT(), "WGL_EXT_swap_control"));
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(wglGetProcAddress("wglSwapIntervalEXT"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
    // Only the null result of wglGetSwapIntervalEXT is checked here. The last error still holds
    // the code from the call above.
    EXPECT_EQ(wglGetProcAddress("wglGetSwapIntervalEXT"), nullptr);
    SetLastError(ERROR_SUCCESS);
    // The helper calls are made even though the functions are missing. Setting an interval fails
    // with ERROR_NOT_SUPPORTED, and reading one gives 1.
    EXPECT_EQ(SwapIntervalEXT(0), FALSE);
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
    EXPECT_EQ(GetSwapIntervalEXT(), 1);
}

// ---- WGL_ARB_pixel_format -----------------------------------------------------------------------

TEST_F(WglExtensions, AttributesDescribeTheFormatsDescribePixelFormatNumbers)
{
    // With a null descriptor, DescribePixelFormat returns the number of formats. That number is
    // the upper bound of the loop below.
    const int count = DescribePixelFormat(dc, 1, sizeof(PIXELFORMATDESCRIPTOR), nullptr);
    // The format-count attribute is accepted with format 0. The rules test further down relies on
    // this as well.
    EXPECT_EQ(Attribute(0, WGL_NUMBER_PIXEL_FORMATS_ARB), count);
    // WGL format n stands for GLX entry n-1, so the two lists must have the same length before the
    // loop indexes into one with the other.
    const std::vector<PixelFormatOffer> glx = QueryGlxPixelFormats(display, DefaultScreen(display));
    ASSERT_EQ(static_cast<int>(glx.size()), count);
    int multisampled = 0;
    for (int format = 1; format <= count; ++format) {
        PIXELFORMATDESCRIPTOR pfd{};
        ASSERT_NE(DescribePixelFormat(dc, format, sizeof(pfd), &pfd), 0);
        const int asked[] = {WGL_DRAW_TO_WINDOW_ARB,
                             WGL_SUPPORT_OPENGL_ARB,
                             WGL_DOUBLE_BUFFER_ARB,
                             WGL_PIXEL_TYPE_ARB,
                             WGL_COLOR_BITS_ARB,
                             WGL_RED_SHIFT_ARB,
                             WGL_ALPHA_BITS_ARB,
                             WGL_DEPTH_BITS_ARB,
                             WGL_STENCIL_BITS_ARB,
                             WGL_ACCUM_BITS_ARB,
                             WGL_SAMPLE_BUFFERS_ARB,
                             WGL_SAMPLES_ARB,
                             WGL_FRAMEBUFFER_SRGB_CAPABLE_ARB};
        int values[std::size(asked)] = {};
        // The same 13 attributes are read through both the integer and the float query, and each
        // float must equal its integer.
        ASSERT_EQ(wgl.getPixelFormatAttribivARB(dc, format, 0, std::size(asked), asked, values), TRUE);
        FLOAT floats[std::size(asked)] = {};
        ASSERT_EQ(wgl.getPixelFormatAttribfvARB(dc, format, 0, std::size(asked), asked, floats), TRUE);
        for (std::size_t i = 0; i < std::size(asked); ++i) {
            EXPECT_EQ(floats[i], static_cast<FLOAT>(values[i])) << format << " attribute " << asked[i];
        }
        // This entry's config is asked directly for the multisample and sRGB values the WGL
        // answers must match.
        auto* config = static_cast<GLXFBConfig>(glx[static_cast<std::size_t>(format - 1)].config);
        int sampleBuffers = -1;
        int samples = -1;
        int srgb = -1;
        glXGetFBConfigAttrib(display, config, GLX_SAMPLE_BUFFERS, &sampleBuffers);
        glXGetFBConfigAttrib(display, config, GLX_SAMPLES, &samples);
        glXGetFBConfigAttrib(display, config, GLX_FRAMEBUFFER_SRGB_CAPABLE_ARB, &srgb);
        // Drawing to a window and OpenGL support are always TRUE, and the pixel type is always
        // RGBA. The sample count is 0 for a format without a sample buffer, whatever GLX reports,
        // and sRGB is reduced to 0 or 1.
        const int expected[] = {TRUE,
                                TRUE,
                                (pfd.dwFlags & PFD_DOUBLEBUFFER) != 0,
                                WGL_TYPE_RGBA_ARB,
                                pfd.cColorBits,
                                pfd.cRedShift,
                                pfd.cAlphaBits,
                                pfd.cDepthBits,
                                pfd.cStencilBits,
                                pfd.cAccumBits,
                                sampleBuffers,
                                sampleBuffers != 0 ? samples : 0,
                                srgb != 0};
        for (std::size_t i = 0; i < std::size(asked); ++i) {
            EXPECT_EQ(values[i], expected[i])
                << "format " << format << " attribute 0x" << std::hex << asked[i];
        }
        // The multisampled formats follow every single-sampled one.
        if (sampleBuffers != 0) {
            ++multisampled;
        } else {
            EXPECT_EQ(multisampled, 0) << "single-sampled format " << format << " after a multisampled one";
        }
    }
    EXPECT_GT(multisampled, 0) << "Mesa offers 4-sample formats under Xvfb";

    // An attribute name the query does not know makes the whole call fail with
    // ERROR_INVALID_PARAMETER.
    const int unknown = 0x2FFF;
    int value = 0;
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(wgl.getPixelFormatAttribivARB(dc, 1, 0, 1, &unknown, &value), FALSE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    const int depth = WGL_DEPTH_BITS_ARB;
    // 0 and count+1 lie just outside the valid range 1..count, one on each side.
    for (int outside : {0, count + 1}) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(wgl.getPixelFormatAttribivARB(dc, outside, 0, 1, &depth, &value), FALSE) << outside;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PIXEL_FORMAT) << outside;
    }
}

// The classic request for a multisampled sRGB window: every format given meets it, the first is
// what DescribePixelFormat describes, and a context made on it draws with four samples.
TEST_F(WglExtensions, ChoosesAMultisampledSrgbFormatThatDrawsMultisampled)
{
    // The list holds name-value pairs and ends with 0. Sizes and samples are minimums, while sRGB
    // and double buffering must match.
    const std::vector<int> request = {WGL_DRAW_TO_WINDOW_ARB,
                                      TRUE,
                                      WGL_SUPPORT_OPENGL_ARB,
                                      TRUE,
                                      WGL_DOUBLE_BUFFER_ARB,
                                      TRUE,
                                      WGL_ACCELERATION_ARB,
                                      WGL_FULL_ACCELERATION_ARB,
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
                                      WGL_FRAMEBUFFER_SRGB_CAPABLE_ARB,
                                      TRUE,
                                      0};
    const std::vector<int> formats = Choose(request);
    ASSERT_FALSE(formats.empty());
    for (int format : formats) {
        EXPECT_EQ(Attribute(format, WGL_SAMPLE_BUFFERS_ARB), 1) << format;
        EXPECT_GE(Attribute(format, WGL_SAMPLES_ARB), 4) << format;
        EXPECT_EQ(Attribute(format, WGL_FRAMEBUFFER_SRGB_CAPABLE_ARB), TRUE) << format;
        EXPECT_GE(Attribute(format, WGL_DEPTH_BITS_ARB), 24) << format;
        EXPECT_EQ(Attribute(format, WGL_DOUBLE_BUFFER_ARB), TRUE) << format;
    }
    // Best first: the least depth beyond the 24 asked for.
    PIXELFORMATDESCRIPTOR first{};
    // The first format has exactly the 24 depth bits asked for, even though deeper formats also
    // qualify.
    ASSERT_NE(DescribePixelFormat(dc, formats[0], sizeof(first), &first), 0);
    EXPECT_EQ(first.cDepthBits, 24);
    EXPECT_NE(first.dwFlags & PFD_DOUBLEBUFFER, 0u);

    ASSERT_EQ(SetPixelFormat(dc, formats[0], &first), TRUE) << GetLastError();
    EXPECT_EQ(GetPixelFormat(dc), formats[0]);
    // A 2.1 context made through the extension on the format just set must have the multisampled
    // framebuffer of that format.
    const int attributes[] = {WGL_CONTEXT_MAJOR_VERSION_ARB, 2, WGL_CONTEXT_MINOR_VERSION_ARB, 1, 0};
    HGLRC context = Keep(wgl.createContextAttribsARB(dc, nullptr, attributes));
    ASSERT_NE(context, nullptr) << GetLastError();
    ASSERT_EQ(wglMakeCurrent(dc, context), TRUE) << GetLastError();
    GLint samples = 0;
    GLint sampleBuffers = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    EXPECT_EQ(sampleBuffers, 1);
    EXPECT_EQ(samples, 4);

    // Nothing offers sixteen samples: no format, and no failure.
    std::vector<int> tooMany = request;
    // Index 17 holds the value of the WGL_SAMPLES_ARB pair, counting pairs from index 0
    // (DRAW_TO_WINDOW at 0/1, … SAMPLE_BUFFERS at 14/15, SAMPLES at 16/17), so the request now
    // asks for 16 samples.
    tooMany[17] = 16;
    EXPECT_TRUE(Choose(tooMany).empty());
}

TEST_F(WglExtensions, ChooseRefusesWhatItCannotRead)
{
    int formats[4] = {};
    // Starting `count` at 99 shows whether the failing calls write it.
    UINT count = 99;
    const int unknown[] = {0x2FFF, 1, 0};
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(wgl.choosePixelFormatARB(dc, unknown, nullptr, 4, formats, &count), FALSE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    const int window[] = {WGL_DRAW_TO_WINDOW_ARB, TRUE, 0};
    SetLastError(ERROR_SUCCESS);
    // A null count pointer is refused with ERROR_INVALID_PARAMETER even when the list itself is
    // valid.
    EXPECT_EQ(wgl.choosePixelFormatARB(dc, window, nullptr, 4, formats, nullptr), FALSE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // At most nMaxFormats are written, and counted.
    EXPECT_EQ(wgl.choosePixelFormatARB(dc, window, nullptr, 2, formats, &count), TRUE);
    EXPECT_EQ(count, 2u);
    // The float list is read too: 16 colour bits as a minimum keeps every format of 24.
    const FLOAT colour[] = {static_cast<FLOAT>(WGL_COLOR_BITS_ARB), 16.0f, 0.0f};
    // The float list adds a minimum of 16 colour bits. Four formats still match, which fills all
    // four slots allowed.
    EXPECT_EQ(wgl.choosePixelFormatARB(dc, window, colour, 4, formats, &count), TRUE);
    EXPECT_EQ(count, 4u);
    const FLOAT tooMuchColour[] = {static_cast<FLOAT>(WGL_COLOR_BITS_ARB), 48.0f, 0.0f};
    // No format has 48 colour bits, so the call succeeds and reports zero formats.
    EXPECT_EQ(wgl.choosePixelFormatARB(dc, window, tooMuchColour, 4, formats, &count), TRUE);
    EXPECT_EQ(count, 0u);
}

// ---- WGL_ARB_create_context ---------------------------------------------------------------------

void APIENTRY RecordDebugMessage(GLenum /*source*/, GLenum type, GLuint /*id*/, GLenum /*severity*/,
                                 GLsizei /*length*/, const GLchar* message, const void* user)
{
    // `user` is the message vector registered with glDebugMessageCallback. GL passes it back as
    // const void*, hence the const_cast.
    auto* messages = static_cast<std::vector<std::pair<GLenum, std::string>>*>(const_cast<void*>(user));
    messages->emplace_back(type, message);
}

// A core 3.3 debug context: its version, profile and flags, a debug message for a provoked error,
// and no glBegin.
TEST_F(WglExtensions, ACoreDebugContextIsWhatWasAskedFor)
{
    SetFormat(dc, DefaultsRequest());
    const int attributes[] = {WGL_CONTEXT_MAJOR_VERSION_ARB,
                              3,
                              WGL_CONTEXT_MINOR_VERSION_ARB,
                              3,
                              WGL_CONTEXT_PROFILE_MASK_ARB,
                              WGL_CONTEXT_CORE_PROFILE_BIT_ARB,
                              WGL_CONTEXT_FLAGS_ARB,
                              WGL_CONTEXT_DEBUG_BIT_ARB,
                              0};
    HGLRC context = Keep(wgl.createContextAttribsARB(dc, nullptr, attributes));
    ASSERT_NE(context, nullptr) << GetLastError();
    ASSERT_EQ(wglMakeCurrent(dc, context), TRUE) << GetLastError();
    EXPECT_EQ(wglGetCurrentContext(), context);

    GLint major = 0;
    GLint minor = 0;
    GLint profile = 0;
    GLint flags = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    glGetIntegerv(GL_CONTEXT_FLAGS, &flags);
    // Folding the version into one number lets a newer context pass the check: 4.5 gives 45, which
    // is at least 33.
    EXPECT_GE(major * 10 + minor, 33);
    EXPECT_EQ(profile, GL_CONTEXT_CORE_PROFILE_BIT);
    EXPECT_NE(flags & GL_CONTEXT_FLAG_DEBUG_BIT, 0);

    const auto debugMessageCallback =
        reinterpret_cast<PFNGLDEBUGMESSAGECALLBACKPROC>(wglGetProcAddress("glDebugMessageCallback"));
    ASSERT_NE(debugMessageCallback, nullptr);
    std::vector<std::pair<GLenum, std::string>> messages;
    // Synchronous output makes the callback run inside the faulting call, so the messages are
    // already recorded when glGetError is checked.
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    debugMessageCallback(&RecordDebugMessage, &messages);
    glEnable(0x7FFF); // no such capability
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_ENUM));
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front().first, static_cast<GLenum>(GL_DEBUG_TYPE_ERROR)) << messages.front().second;

    messages.clear();
    // glBegin does not exist in a core profile. It must raise GL_INVALID_OPERATION and also
    // produce a debug message.
    glBegin(GL_TRIANGLES);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_OPERATION)) << "glBegin in a core profile";
    EXPECT_FALSE(messages.empty());
    // The callback is removed before `messages` goes out of scope, because the registration points
    // at that local vector.
    debugMessageCallback(nullptr, nullptr);
}

// The driver's own highest version, as a core context of 3.2 reports it (Mesa gives its latest).
std::pair<int, int> DriverCoreVersion(PFNWGLCREATECONTEXTATTRIBSARBPROC create, HDC dc)
{
    const int attributes[] = {
        WGL_CONTEXT_MAJOR_VERSION_ARB,    3, WGL_CONTEXT_MINOR_VERSION_ARB, 2, WGL_CONTEXT_PROFILE_MASK_ARB,
        WGL_CONTEXT_CORE_PROFILE_BIT_ARB, 0};
    // If the probe cannot be made or made current, the result is {0, 0}, which fails the caller's
    // check that the major version is at least 3.
    HGLRC probe = create(dc, nullptr, attributes);
    if (probe == nullptr || wglMakeCurrent(dc, probe) != TRUE) {
        return {0, 0};
    }
    GLint major = 0;
    GLint minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    // On success the probe is released and deleted, so no context is current on return. The caller
    // makes the loader context current again.
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(probe);
    return {major, minor};
}

// One refused request: a label for the failure message, the 0-terminated attribute list, and the
// last error it must leave.
struct RefusedContext {
    const char* name;
    std::vector<int> attributes;
    DWORD error;
};

// Requests WGL refuses, each with the code a Windows driver gives, and no X error left behind.
TEST_F(WglExtensions, RefusedRequestsFailWithTheWindowsCode)
{
    SetFormat(dc, DefaultsRequest());
    const auto [major, minor] = DriverCoreVersion(wgl.createContextAttribsARB, dc);
    ASSERT_GE(major, 3);
    ASSERT_EQ(wglMakeCurrent(loaderDC, loaderContext), TRUE);
    // The next version OpenGL defines after the driver's own.
    const int lastMinor[] = {0, 5, 1, 3, 6};
    // Only a 4.x driver below 4.6 or any 3.x driver has a later version to ask for. A 4.6 driver
    // adds no row.
    const bool beyondExists = major < 4 || minor < lastMinor[4];
    // Worked examples: a 4.5 driver has 5 < 6, so the next version is 4.6. A 3.3 driver has 3, not
    // less than 3, so the next version is 4.0.
    const int nextMajor = minor < lastMinor[major] ? major : major + 1;
    const int nextMinor = minor < lastMinor[major] ? minor + 1 : 0;

    // These short aliases keep each attribute list on one line of the table.
    const int M = WGL_CONTEXT_MAJOR_VERSION_ARB;
    const int m = WGL_CONTEXT_MINOR_VERSION_ARB;
    const int P = WGL_CONTEXT_PROFILE_MASK_ARB;
    const int F = WGL_CONTEXT_FLAGS_ARB;
    const int core = WGL_CONTEXT_CORE_PROFILE_BIT_ARB;
    std::vector<RefusedContext> rows = {
        {"a version OpenGL never had", {M, 1, m, 7, 0}, ERROR_INVALID_VERSION_ARB},
        {"a version far beyond", {M, 9, m, 0, 0}, ERROR_INVALID_VERSION_ARB},
        {"forward-compatible before 3.0",
         {M, 2, m, 1, F, WGL_CONTEXT_FORWARD_COMPATIBLE_BIT_ARB, 0},
         ERROR_INVALID_VERSION_ARB},
        {"an unknown flag", {M, 3, m, 3, F, 0x8, 0}, ERROR_INVALID_VERSION_ARB},
        {"both profiles", {M, 3, m, 3, P, 0x3, 0}, ERROR_INVALID_PROFILE_ARB},
        {"no profile", {M, 3, m, 3, P, 0, 0}, ERROR_INVALID_PROFILE_ARB},
        {"an unknown attribute", {M, 3, m, 3, 0x7777, 1, 0}, ERROR_INVALID_PARAMETER},
        {"a layer plane", {WGL_CONTEXT_LAYER_PLANE_ARB, 1, 0}, ERROR_INVALID_PARAMETER},
    };
    if (beyondExists) {
        rows.push_back({"the version after the driver's",
                        {M, nextMajor, m, nextMinor, P, core, 0},
                        ERROR_INVALID_VERSION_ARB});
    }
    // The count of X errors nobody expected is taken before the requests and compared after them.
    // Any rise means a refusal reached the server as an error.
    const int unexpectedBefore = test_seam::UnexpectedXErrorCount();
    for (const RefusedContext& row : rows) {
        std::vector<int> attributes = row.attributes;
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(Keep(wgl.createContextAttribsARB(dc, nullptr, attributes.data())), nullptr) << row.name;
        EXPECT_EQ(GetLastError(), row.error) << row.name;
        // The loader's context stays current.
        EXPECT_EQ(wglGetCurrentContext(), loaderContext) << row.name;
    }
    // XSync waits for the server to answer every request sent, so errors the refusals caused have
    // been counted before the second read.
    XSync(display, False);
    EXPECT_EQ(test_seam::UnexpectedXErrorCount(), unexpectedBefore);

    // A profile mask means nothing before 3.2, as WGL has it.
    const int old[] = {M, 3, m, 1, P, 0x3, 0};
    // Under 3.2 a mask with both profile bits is ignored, so this 3.1 context is made. The same
    // mask at 3.3 was refused above.
    EXPECT_NE(Keep(wgl.createContextAttribsARB(dc, nullptr, old)), nullptr) << GetLastError();
}

TEST_F(WglExtensions, ACompatibilityContextSharesTheListsOfTheOneGiven)
{
    SetFormat(dc, DefaultsRequest());
    // The display list is made in the loader context, which SetUp left current. The share test
    // below depends on that.
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glEndList();
    const int attributes[] = {WGL_CONTEXT_MAJOR_VERSION_ARB,
                              4,
                              WGL_CONTEXT_MINOR_VERSION_ARB,
                              5,
                              WGL_CONTEXT_PROFILE_MASK_ARB,
                              WGL_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB,
                              0};
    // One context shares lists with the loader context and the other shares with none. Only the
    // first must see `list`.
    HGLRC shared = Keep(wgl.createContextAttribsARB(dc, loaderContext, attributes));
    ASSERT_NE(shared, nullptr) << GetLastError();
    HGLRC alone = Keep(wgl.createContextAttribsARB(dc, nullptr, attributes));
    ASSERT_NE(alone, nullptr) << GetLastError();
    ASSERT_EQ(wglMakeCurrent(dc, shared), TRUE) << GetLastError();
    GLint profile = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    EXPECT_EQ(profile, GL_CONTEXT_COMPATIBILITY_PROFILE_BIT);
    EXPECT_EQ(glIsList(list), GL_TRUE);
    ASSERT_EQ(wglMakeCurrent(dc, alone), TRUE) << GetLastError();
    EXPECT_EQ(glIsList(list), GL_FALSE);

    // A share handle that is no context, and a DC without a pixel format.
    SetLastError(ERROR_SUCCESS);
    // A share handle that is no context gets ERROR_INVALID_OPERATION, not ERROR_INVALID_HANDLE.
    EXPECT_EQ(wgl.createContextAttribsARB(dc, reinterpret_cast<HGLRC>(0x10), attributes), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_OPERATION);
    // A freshly attached window has no pixel format, so its DC stands for a DC without one.
    HDC noFormat = GetDC(Attach(8, 8));
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(wgl.createContextAttribsARB(noFormat, nullptr, attributes), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PIXEL_FORMAT);
}

} // namespace

// ---- What wglGetProcAddress offers, and what opengl32.dll exports ---------------------------------

// A context of the version and profile asked for, current on `dc`; null when the driver has none.
HGLRC MakeCurrentContext(PFNWGLCREATECONTEXTATTRIBSARBPROC create, HDC dc, int major, int minor, int profile)
{
    // The list has the attribute pairs and ends with 0. The profile mask is always sent, even for
    // versions below 3.2.
    const int attributes[] = {WGL_CONTEXT_MAJOR_VERSION_ARB,
                              major,
                              WGL_CONTEXT_MINOR_VERSION_ARB,
                              minor,
                              WGL_CONTEXT_PROFILE_MASK_ARB,
                              profile,
                              0};
    HGLRC context = create(dc, nullptr, attributes);
    // If creation fails, null is returned. If the make-current fails, the context is deleted first
    // so that null never leaves a context behind. The caller must release and delete a context it
    // gets back.
    if (context != nullptr && wglMakeCurrent(dc, context) != TRUE) {
        wglDeleteContext(context);
        return nullptr;
    }
    return context;
}

// Whether the current context lists the extension, asked as a 3.0 program asks.
bool ContextLists(const char* extension)
{
    // If glGetStringi cannot be found, the loop never runs and the result is false.
    const auto getStringi = reinterpret_cast<PFNGLGETSTRINGIPROC>(wglGetProcAddress("glGetStringi"));
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    // Names are compared whole with strcmp, so a name that only starts with the extension's name
    // does not count.
    for (GLint i = 0; getStringi != nullptr && i < count; ++i) {
        if (std::strcmp(reinterpret_cast<const char*>(getStringi(GL_EXTENSIONS, static_cast<GLuint>(i))),
                        extension) == 0) {
            return true;
        }
    }
    return false;
}

struct OfferedFunction {
    const char* name;
    int profile; // of the 3.3 context asked
    bool offered;
};

// The Windows loader idiom meets the registry's answer: a function of the context's version and
// profile, or of an extension it lists, has an address; one of OpenGL 1.1 comes from opengl32.dll
// only; a name nothing defines, a function the profile lacks and one of an extension the context
// does not list are null with ERROR_PROC_NOT_FOUND.
TEST_F(WglExtensions, ProcAddressesAreWhatTheCurrentContextOffers)
{
    SetFormat(dc, DefaultsRequest());
    const int core = WGL_CONTEXT_CORE_PROFILE_BIT_ARB;
    const int compatibility = WGL_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB;
    // Each row names one function, the profile of the 3.3 context it is looked up in, and whether
    // an address must come back.
    const OfferedFunction rows[] = {
        {"glNoSuchFunctionXYZ", core, false},
        {"glGenVertexArrays", core, true},     // 3.0
        {"glVertexAttribDivisor", core, true}, // 3.3
        {"glGetStringi", compatibility, true}, // 3.0, both profiles
        {"glVertexP2ui", core, false},         // 3.3, compatibility profile only
        {"glVertexP2ui", compatibility, true},
        {"glBegin", compatibility, false},          // 1.0: opengl32.dll's own
        {"glDrawArrays", core, false},              // 1.1: opengl32.dll's own
        {"glTexImage3D", core, true},               // 1.2, kept by the core profile
        {"glDebugMessageCallbackAMD", core, false}, // an extension Mesa's llvmpipe does not list
        {"glCreateStatesNV", compatibility, false}, // GL_NV_command_list: never in Mesa
    };
    for (const OfferedFunction& row : rows) {
        // Every row gets a fresh context, so what one row looked up cannot affect the next.
        HGLRC context = MakeCurrentContext(wgl.createContextAttribsARB, dc, 3, 3, row.profile);
        ASSERT_NE(context, nullptr) << row.name << ": " << GetLastError();
        SetLastError(ERROR_SUCCESS);
        const PROC address = wglGetProcAddress(row.name);
        EXPECT_EQ(address != nullptr, row.offered) << row.name << " in profile " << row.profile;
        // On success wglGetProcAddress must leave the cleared error untouched. Otherwise it must
        // set ERROR_PROC_NOT_FOUND.
        EXPECT_EQ(GetLastError(), row.offered ? ERROR_SUCCESS : ERROR_PROC_NOT_FOUND) << row.name;
        // The context is released before it is deleted, so the next row starts with nothing
        // current.
        ASSERT_EQ(wglMakeCurrent(nullptr, nullptr), TRUE);
        wglDeleteContext(context);
    }

    // An extension's function is there exactly when the context lists its extension (llvmpipe
    // lists GL_ARB_debug_output in a debug context of its own, and KHR_debug always).
    HGLRC context = MakeCurrentContext(wgl.createContextAttribsARB, dc, 3, 3, core);
    ASSERT_NE(context, nullptr);
    // Each equality holds both ways: an address without the listed extension fails, and so does a
    // listed extension without an address.
    EXPECT_EQ(wglGetProcAddress("glDebugMessageCallbackARB") != nullptr, ContextLists("GL_ARB_debug_output"));
    EXPECT_EQ(wglGetProcAddress("glDebugMessageCallbackAMD") != nullptr, ContextLists("GL_AMD_debug_output"));
    // What the address is: the driver's own function, which draws.
    const auto genVertexArrays =
        reinterpret_cast<PFNGLGENVERTEXARRAYSPROC>(wglGetProcAddress("glGenVertexArrays"));
    ASSERT_NE(genVertexArrays, nullptr);
    GLuint array = 0;
    // The address has to work as a call, not just be non-null. A real vertex array name is never
    // 0.
    genVertexArrays(1, &array);
    EXPECT_NE(array, 0u);
    ASSERT_EQ(wglMakeCurrent(nullptr, nullptr), TRUE);
    wglDeleteContext(context);
}

struct ModuleName {
    const char* name;
    bool opens;
};

// LoadLibraryA knows opengl32.dll under the names Windows programs give it, and nothing else;
// GetProcAddress on it gives OpenGL 1.0 and 1.1 (the system library's functions) and the WGL calls
// (this library's), nothing later; each load is counted and FreeLibrary gives it back.
TEST(OpenGLModule, LoadsOpenGL32AndExportsWhatItExportsOnWindows)
{
    // Case, a missing suffix and a full system path all name the same module. Other modules, a
    // Linux file name and the empty name are not found.
    const ModuleName names[] = {
        {"opengl32.dll", true},
        {"OPENGL32.DLL", true},
        {"opengl32", true},
        {"C:\\Windows\\System32\\opengl32.dll", true},
        {"kernel32.dll", false},
        {"opengl32.dll.so", false},
        {"", false},
        {"glu32.dll", false},
    };
    for (const ModuleName& row : names) {
        SetLastError(ERROR_SUCCESS);
        HMODULE module = LoadLibraryA(row.name);
        EXPECT_EQ(module != nullptr, row.opens) << row.name;
        // A failed load sets ERROR_MOD_NOT_FOUND, while a successful one leaves the cleared error
        // alone.
        EXPECT_EQ(GetLastError(), row.opens ? ERROR_SUCCESS : ERROR_MOD_NOT_FOUND) << row.name;
        // Every successful load is freed right away, so the load count is back at zero before the
        // counting checks below.
        if (module != nullptr) {
            EXPECT_EQ(FreeLibrary(module), TRUE) << row.name;
        }
    }

    HMODULE first = LoadLibraryA("opengl32.dll");
    HMODULE second = LoadLibrary("OpenGL32.dll");
    ASSERT_NE(first, nullptr);
    // Two names give the same handle. The two loads are counted against it, and the frees at the
    // end take them back one at a time.
    EXPECT_EQ(second, first);
    // The system's OpenGL library's own function.
    void* system = dlopen("libGL.so.1", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(first, "glClear")), dlsym(system, "glClear"));
    dlclose(system);
    EXPECT_NE(GetProcAddress(first, "glBindTexture"), nullptr); // 1.1
    // The WGL exports are this library's own functions, not wrappers around them.
    EXPECT_EQ(GetProcAddress(first, "wglMakeCurrent"), reinterpret_cast<FARPROC>(&wglMakeCurrent));
    EXPECT_EQ(GetProcAddress(first, "wglGetProcAddress"), reinterpret_cast<FARPROC>(&wglGetProcAddress));
    // Functions after 1.1, extension entry points and unknown names are not exported. They are
    // reached only through wglGetProcAddress.
    for (const char* later :
         {"glGenBuffers", "glTexImage3D", "wglCreateContextAttribsARB", "glNoSuchFunctionXYZ"}) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(GetProcAddress(first, later), nullptr) << later;
        EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND) << later;
    }
    // Two loads, two frees; a third finds nothing loaded.
    EXPECT_EQ(FreeLibrary(second), TRUE);
    // After the first of the two frees, the handle still resolves names.
    EXPECT_NE(GetProcAddress(first, "glClear"), nullptr);
    EXPECT_EQ(FreeLibrary(first), TRUE);
    SetLastError(ERROR_SUCCESS);
    // Once the last load is freed, the same handle is invalid for both GetProcAddress and
    // FreeLibrary.
    EXPECT_EQ(GetProcAddress(first, "glClear"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(FreeLibrary(first), FALSE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(FreeLibrary(nullptr), FALSE);
}

// ---- The rules of the extension texts ---------------------------------------------------------------

struct WglRule {
    const char* rule;
    // This runs the rule and returns success, or a failure that carries what was found.
    std::function<testing::AssertionResult()> holds;
};

testing::AssertionResult Holds(bool condition, const std::string& otherwise)
{
    // The `otherwise` text goes into the failure message only when the condition is false.
    return condition ? testing::AssertionSuccess() : testing::AssertionFailure() << otherwise;
}

// Each default, ignored attribute, error code and count rule of WGL_ARB_create_context(_profile),
// WGL_ARB_pixel_format (with _multisample and _framebuffer_sRGB's attributes) and the extension
// strings that a program can see, one row each, on the real driver.
TEST_F(WglExtensions, TheRulesOfTheExtensionTextsHold)
{
    SetFormat(dc, DefaultsRequest());
    // This window is never given a pixel format. Its DC tests the refusal for a window without
    // one.
    HWND bare = Attach(16, 16); // no pixel format
    HDC bareDC = GetDC(bare);
    const int M = WGL_CONTEXT_MAJOR_VERSION_ARB;
    const int m = WGL_CONTEXT_MINOR_VERSION_ARB;
    const int P = WGL_CONTEXT_PROFILE_MASK_ARB;
    const int F = WGL_CONTEXT_FLAGS_ARB;
    // The context the list makes, its GL facts read while current, then deleted; or the error.
    struct Made {
        bool made = false;
        DWORD error = ERROR_SUCCESS;
        // These stay 0 when no context is made, and `profile` also stays 0 below 3.2.
        GLint major = 0, minor = 0, profile = 0;
    };
    // The context is made current on `dc` whatever the target was, so the version and profile are
    // read from the context itself. The loader context is then restored and the new context
    // deleted, which leaves every rule with the same current context.
    auto make = [&](HDC target, HGLRC share, const int* attributes) {
        Made made;
        SetLastError(ERROR_SUCCESS);
        HGLRC context = wgl.createContextAttribsARB(target, share, attributes);
        made.error = GetLastError();
        if (context != nullptr && wglMakeCurrent(dc, context) == TRUE) {
            made.made = true;
            glGetIntegerv(GL_MAJOR_VERSION, &made.major);
            glGetIntegerv(GL_MINOR_VERSION, &made.minor);
            // GL_CONTEXT_PROFILE_MASK exists only from 3.2 onwards. For an older context the
            // profile is left at 0.
            if (made.major * 10 + made.minor >= 32) {
                glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &made.profile);
            }
        }
        // The loader context is made current again before the delete. The loop's check after each
        // rule needs it current.
        wglMakeCurrent(loaderDC, loaderContext);
        if (context != nullptr) {
            wglDeleteContext(context);
        }
        return made;
    };
    // The list is taken by value, so the 0 terminator added here does not change the caller's
    // list. An empty list becomes just {0}.
    auto refused = [&](HDC target, HGLRC share, std::vector<int> attributes, DWORD code) {
        attributes.push_back(0);
        const Made made = make(target, share, attributes.data());
        return Holds(!made.made && made.error == code,
                     made.made ? "made a context" : "refused with " + std::to_string(made.error));
    };
    // Values start at -1, so an attribute the call did not write stands out. The result is the raw
    // BOOL, and the last error is cleared first so it can be checked afterwards.
    auto attributes = [&](int format, int layer, std::vector<int> names, std::vector<int>& values) {
        values.assign(names.size(), -1);
        SetLastError(ERROR_SUCCESS);
        return wgl.getPixelFormatAttribivARB(dc, format, layer, static_cast<UINT>(names.size()), names.data(),
                                             values.data());
    };
    // Format 1 on the main plane is used to read the count, since the count attribute does not
    // depend on either.
    auto formatCount = [&] {
        std::vector<int> values;
        attributes(1, 0, {WGL_NUMBER_PIXEL_FORMATS_ARB}, values);
        return values[0];
    };
    auto chooseAll = [&](const int* list, const FLOAT* floats, UINT max, UINT& count) {
        // One slot more than `max` is filled with -7, and `count` starts at 12345. Together they
        // show whether the call wrote past nMaxFormats and whether it wrote the count at all.
        std::vector<int> formats(max + 1, -7);
        count = 12345;
        const BOOL result = wgl.choosePixelFormatARB(dc, list, floats, max, formats.data(), &count);
        return std::make_pair(result, formats);
    };
    // The context the list makes, current with no DC: with no default framebuffer, and `check`
    // holding there.
    auto withoutDC = [&](std::vector<int> attributes, const std::function<bool()>& check) {
        attributes.push_back(0);
        HGLRC context = wgl.createContextAttribsARB(dc, nullptr, attributes.data());
        if (context == nullptr) {
            return Holds(false, "refused with " + std::to_string(GetLastError()));
        }
        const BOOL made = wglMakeCurrent(nullptr, context);
        const DWORD error = GetLastError();
        const auto status =
            reinterpret_cast<PFNGLCHECKFRAMEBUFFERSTATUSPROC>(wglGetProcAddress("glCheckFramebufferStatus"));
        // The && stops early, so `status` is called only when it was found and the make-current
        // worked.
        const bool holds = made == TRUE && wglGetCurrentContext() == context && status != nullptr &&
                           status(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_UNDEFINED && check();
        wglMakeCurrent(loaderDC, loaderContext);
        wglDeleteContext(context);
        return Holds(holds,
                     made == TRUE ? "current, but not as the rule has it" : "error " + std::to_string(error));
    };
    int notAHandle = 0; // an address no handle has
    // This list ends with 0, so it can go to the choose call as it is.
    const int fourSamples[] = {WGL_DRAW_TO_WINDOW_ARB,
                               TRUE,
                               WGL_SUPPORT_OPENGL_ARB,
                               TRUE,
                               WGL_SAMPLE_BUFFERS_ARB,
                               1,
                               WGL_SAMPLES_ARB,
                               4,
                               0};
    // This list ends with 0. Appending it to an unterminated list supplies that list's terminator.
    const std::vector<int> plain = {WGL_DRAW_TO_WINDOW_ARB, TRUE, WGL_SUPPORT_OPENGL_ARB, TRUE, 0};

    const WglRule rules[] = {
        // WGL_ARB_create_context, WGL_ARB_create_context_profile
        {"the profile mask defaults to the core profile",
         [&] {
             // No profile mask is given, so the context must come back as core.
             const int list[] = {M, 3, m, 3, 0};
             const Made made = make(dc, nullptr, list);
             return Holds(made.made && made.profile == GL_CONTEXT_CORE_PROFILE_BIT,
                          "profile mask " + std::to_string(made.profile));
         }},
        {"a null attribute list asks for the defaults: 1.0, backwards compatible",
         [&] {
             // A null list asks for a 1.0 context. The rule holds for any profile except core,
             // including 0 when the driver reports a version below 3.2.
             const Made made = make(dc, nullptr, nullptr);
             return Holds(made.made && made.profile != GL_CONTEXT_CORE_PROFILE_BIT,
                          "error " + std::to_string(made.error));
         }},
        {"an attribute given twice takes its last value",
         [&] {
             // The later pairs ask for 3.3 core and override the 2.1 given first.
             const int list[] = {M, 2, m, 1, M, 3, m, 3, P, WGL_CONTEXT_CORE_PROFILE_BIT_ARB, 0};
             const Made made = make(dc, nullptr, list);
             return Holds(made.made && made.major * 10 + made.minor >= 33,
                          std::to_string(made.major) + "." + std::to_string(made.minor));
         }},
        {"below 3.2 the profile mask is ignored, even one that names no profile",
         [&] {
             // 0x10 names no profile, but at 2.1 the mask is not looked at.
             const int list[] = {M, 2, m, 1, P, 0x10, 0};
             return Holds(make(dc, nullptr, list).made, "refused");
         }},
        {"a null DC is ERROR_DC_NOT_FOUND",
         [&] {
             return refused(nullptr, nullptr, {M, 3, m, 3}, ERROR_DC_NOT_FOUND);
         }},
        {"a DC that is no DC is ERROR_DC_NOT_FOUND",
         [&] { return refused(reinterpret_cast<HDC>(&notAHandle), nullptr, {}, ERROR_DC_NOT_FOUND); }},
        {"a DC whose window has no pixel format is ERROR_INVALID_PIXEL_FORMAT",
         [&] {
             return refused(bareDC, nullptr, {M, 3, m, 3}, ERROR_INVALID_PIXEL_FORMAT);
         }},
        {"a share context that is no context is ERROR_INVALID_OPERATION",
         [&] { return refused(dc, reinterpret_cast<HGLRC>(&notAHandle), {}, ERROR_INVALID_OPERATION); }},
        {"a profile mask with another bit is ERROR_INVALID_PROFILE_ARB",
         [&] {
             // 0x4 is neither the core bit nor the compatibility bit, so the mask is refused even
             // though a version is given.
             return refused(dc, nullptr, {M, 3, m, 3, P, 0x4}, ERROR_INVALID_PROFILE_ARB);
         }},
        {"forward-compatible before 3.0 is ERROR_INVALID_VERSION_ARB",
         [&] {
             return refused(dc, nullptr, {M, 2, m, 1, F, WGL_CONTEXT_FORWARD_COMPATIBLE_BIT_ARB},
                            ERROR_INVALID_VERSION_ARB);
         }},
        {"major version 0 is ERROR_INVALID_VERSION_ARB",
         [&] {
             // OpenGL has no version 0.0, so version checking refuses it.
             return refused(dc, nullptr, {M, 0, m, 0}, ERROR_INVALID_VERSION_ARB);
         }},
        {"an unrecognised attribute is ERROR_INVALID_PARAMETER",
         [&] {
             // The list holds only this unrecognised pair. No version or profile attribute is
             // involved.
             return refused(dc, nullptr, {0x2099, 1}, ERROR_INVALID_PARAMETER);
         }},
        {"a null DC makes a context of 3.0 or later current with no default framebuffer",
         [&] {
             return withoutDC({M, 3, m, 0}, [] { return true; });
         }},
        {"wglGetCurrentDC is NULL while a context is current with no DC",
         [&] {
             return withoutDC({M, 3, m, 3}, [] { return wglGetCurrentDC() == nullptr; });
         }},
        {"a forward-compatible 3.0 context offers nothing 3.0 deprecated, all it kept",
         [&] {
             // glWindowPos2d was deprecated in 3.0 and glGenVertexArrays is part of 3.0. A
             // forward-compatible context must lack the first and keep the second.
             return withoutDC({M, 3, m, 0, F, WGL_CONTEXT_FORWARD_COMPATIBLE_BIT_ARB}, [] {
                 return wglGetProcAddress("glWindowPos2d") == nullptr &&
                        wglGetProcAddress("glGenVertexArrays") != nullptr;
             });
         }},
        {"a forward-compatible compatibility profile offers what the compatibility profile offers",
         [&] {
             const int compatibility = WGL_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB;
             return withoutDC({M, 3, m, 3, P, compatibility, F, WGL_CONTEXT_FORWARD_COMPATIBLE_BIT_ARB}, [] {
                 GLint profile = 0;
                 glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
                 // The driver may give either profile here. The rule holds when glWindowPos2d is
                 // offered exactly when the context reports the compatibility profile.
                 return (wglGetProcAddress("glWindowPos2d") != nullptr) ==
                        (profile == GL_CONTEXT_COMPATIBILITY_PROFILE_BIT);
             });
         }},
        // WGL_ARB_pixel_format: querying
        {"the number of formats ignores the layer plane and the format",
         [&] {
             std::vector<int> values;
             // Asking for the count with format 0 and layer 1 still gives the same count that
             // format 1 on layer 0 gives.
             const BOOL result = attributes(0, 1, {WGL_NUMBER_PIXEL_FORMATS_ARB}, values);
             return Holds(result == TRUE && values[0] == formatCount() && values[0] > 0,
                          "result " + std::to_string(result) + ", error " + std::to_string(GetLastError()));
         }},
        {"the format's own attributes ignore the layer plane",
         [&] {
             std::vector<int> values;
             const BOOL result = attributes(
                 1, -2, {WGL_DRAW_TO_WINDOW_ARB, WGL_SWAP_METHOD_ARB, WGL_NUMBER_OVERLAYS_ARB}, values);
             // The swap method in values[1] is read but not checked. Only drawing to a window and
             // the zero overlay count must hold on layer -2.
             return Holds(result == TRUE && values[0] == TRUE && values[2] == 0,
                          "error " + std::to_string(GetLastError()));
         }},
        {"a plane's attribute of a layer plane that does not exist fails",
         [&] {
             std::vector<int> values;
             // No format has a layer plane 1, so a plane attribute such as colour bits cannot be
             // read there.
             return Holds(attributes(1, 1, {WGL_COLOR_BITS_ARB}, values) == FALSE &&
                              GetLastError() == ERROR_INVALID_PARAMETER,
                          "read it");
         }},
        {"format 0 and a format past the last fail",
         [&] {
             std::vector<int> values;
             return Holds(attributes(0, 0, {WGL_COLOR_BITS_ARB}, values) == FALSE &&
                              attributes(formatCount() + 1, 0, {WGL_COLOR_BITS_ARB}, values) == FALSE,
                          "read one");
         }},
        {"an unknown attribute fails the query",
         [&] {
             std::vector<int> values;
             // An attribute name the query does not know fails the whole call with
             // ERROR_INVALID_PARAMETER.
             return Holds(attributes(1, 0, {0x2036}, values) == FALSE &&
                              GetLastError() == ERROR_INVALID_PARAMETER,
                          "read it");
         }},
        {"the main plane shares its depth, stencil and accumulation buffers",
         [&] {
             std::vector<int> values;
             attributes(1, 0, {WGL_SHARE_DEPTH_ARB, WGL_SHARE_STENCIL_ARB, WGL_SHARE_ACCUM_ARB}, values);
             return Holds(values == std::vector<int>{TRUE, TRUE, TRUE}, "not shared");
         }},
        {"a format without a back buffer swaps undefined, and not its layers",
         [&] {
             // The rule is judged on the first single-buffered format found. If there is none, the
             // rule fails rather than passing vacuously.
             for (int format = 1; format <= formatCount(); ++format) {
                 std::vector<int> values;
                 attributes(format, 0,
                            {WGL_DOUBLE_BUFFER_ARB, WGL_SWAP_METHOD_ARB, WGL_SWAP_LAYER_BUFFERS_ARB}, values);
                 if (values[0] == FALSE) {
                     return Holds(values[1] == WGL_SWAP_UNDEFINED_ARB && values[2] == FALSE,
                                  "format " + std::to_string(format) + " swaps " + std::to_string(values[1]));
                 }
             }
             return Holds(false, "no single-buffered format");
         }},
        {"the float query gives the same values",
         [&] {
             int names[] = {WGL_COLOR_BITS_ARB, WGL_DEPTH_BITS_ARB, WGL_SAMPLES_ARB};
             std::vector<int> values;
             // The same three attributes of format 1 are read both ways, and each float must equal
             // its integer.
             attributes(1, 0, {names[0], names[1], names[2]}, values);
             FLOAT floats[3] = {};
             wgl.getPixelFormatAttribfvARB(dc, 1, 0, 3, names, floats);
             return Holds(floats[0] == FLOAT(values[0]) && floats[1] == FLOAT(values[1]) &&
                              floats[2] == FLOAT(values[2]),
                          "differ");
         }},
        // WGL_ARB_pixel_format: choosing
        {"both lists null give every format",
         [&] {
             UINT count = 0;
             // 2000 slots are more than the number of formats, so the count is not capped and must
             // equal the full count.
             const auto [result, formats] = chooseAll(nullptr, nullptr, 2000, count);
             return Holds(result == TRUE && static_cast<int>(count) == formatCount(),
                          std::to_string(count) + " of " + std::to_string(formatCount()));
         }},
        {"the count is never more than nMaxFormats, and no more formats are written",
         [&] {
             UINT count = 0;
             const auto [result, formats] = chooseAll(plain.data(), nullptr, 3, count);
             // formats[3] is the first slot past the three allowed and must still hold -7.
             return Holds(result == TRUE && count == 3 && formats[3] == -7, "count " + std::to_string(count));
         }},
        {"no match is TRUE with no format",
         [&] {
             // No format is colour-index, so this asks for something nothing has. The call still
             // succeeds, with a count of 0.
             const int list[] = {WGL_PIXEL_TYPE_ARB, WGL_TYPE_COLORINDEX_ARB, 0};
             UINT count = 0;
             const auto [result, formats] = chooseAll(list, nullptr, 4, count);
             return Holds(result == TRUE && count == 0, "count " + std::to_string(count));
         }},
        {"transparency and its values are ignored, even when asked for",
         [&] {
             std::vector<int> list = {WGL_TRANSPARENT_ARB,
                                      TRUE,
                                      WGL_TRANSPARENT_RED_VALUE_ARB,
                                      5,
                                      WGL_TRANSPARENT_INDEX_VALUE_ARB,
                                      9};
             list.insert(list.end(), plain.begin(), plain.end());
             // If these attributes were read, the choice would change. An identical list of
             // formats shows they were ignored.
             return Holds(Choose(list) == Choose(plain), "a different choice");
         }},
        {"the shifts and the number of formats are ignored, even when asked for",
         [&] {
             std::vector<int> list = {WGL_RED_SHIFT_ARB, 31, WGL_NUMBER_PIXEL_FORMATS_ARB, 1};
             list.insert(list.end(), plain.begin(), plain.end());
             return Holds(Choose(list) == Choose(plain), "a different choice");
         }},
        {"the shared buffers of layer planes are ignored where no format has layers",
         [&] {
             std::vector<int> list = {WGL_SHARE_DEPTH_ARB, FALSE, WGL_SHARE_ACCUM_ARB, FALSE};
             list.insert(list.end(), plain.begin(), plain.end());
             return Holds(Choose(list) == Choose(plain), "a different choice");
         }},
        {"sizes are minimums: a 16-bit depth request takes deeper ones",
         [&] {
             // A 16-bit minimum must also let deeper formats through. One format with more than 16
             // bits is enough to show it.
             std::vector<int> list = {WGL_DEPTH_BITS_ARB, 16};
             list.insert(list.end(), plain.begin(), plain.end());
             bool deeper = false;
             for (int format : Choose(list)) {
                 deeper = deeper || Attribute(format, WGL_DEPTH_BITS_ARB) > 16;
             }
             return Holds(deeper, "only 16 bits");
         }},
        {"samples are minimums, and every format chosen has a sample buffer",
         [&] {
             std::vector<int> list(std::begin(fourSamples), std::end(fourSamples));
             const std::vector<int> chosen = Choose(list);
             // An empty choice fails the rule, so it cannot pass without any format checked.
             bool all = !chosen.empty();
             for (int format : chosen) {
                 all = all && Attribute(format, WGL_SAMPLES_ARB) >= 4 &&
                       Attribute(format, WGL_SAMPLE_BUFFERS_ARB) >= 1;
             }
             return Holds(all, std::to_string(chosen.size()) + " formats");
         }},
        {"sRGB capability is matched exactly",
         [&] {
             // Asking for FALSE must exclude every sRGB-capable format, not just rank them lower.
             std::vector<int> list = {WGL_FRAMEBUFFER_SRGB_CAPABLE_ARB, FALSE};
             list.insert(list.end(), plain.begin(), plain.end());
             bool none = true;
             for (int format : Choose(list)) {
                 none = none && Attribute(format, WGL_FRAMEBUFFER_SRGB_CAPABLE_ARB) == FALSE;
             }
             return Holds(none, "an sRGB format among them");
         }},
        {"a float list is read as the integer one",
         [&] {
             const FLOAT floats[] = {FLOAT(WGL_DEPTH_BITS_ARB), 24.0f, 0.0f};
             std::vector<int> list = {WGL_DEPTH_BITS_ARB, 24};
             list.insert(list.end(), plain.begin(), plain.end());
             UINT count = 0;
             // The depth requirement is given only in the float list here. It must choose the same
             // formats as the integer list that carries it, once the -7 padding beyond `count` is
             // dropped.
             auto [result, formats] = chooseAll(plain.data(), floats, 400, count);
             formats.resize(count);
             return Holds(result == TRUE && formats == Choose(list), "a different choice");
         }},
        {"an unknown attribute in the list fails with ERROR_INVALID_PARAMETER",
         [&] {
             // The unknown name sits in the integer list, and the call fails before it chooses
             // anything.
             const int list[] = {0x2036, 1, 0};
             UINT count = 0;
             SetLastError(ERROR_SUCCESS);
             const auto [result, formats] = chooseAll(list, nullptr, 4, count);
             return Holds(result == FALSE && GetLastError() == ERROR_INVALID_PARAMETER, "accepted");
         }},
        // WGL_ARB_extensions_string, WGL_EXT_extensions_string
        {"each extension string lists its own extension",
         [&] {
             // The ARB string must also list WGL_ARB_pixel_format, which the extension string
             // tests above always expect.
             return Holds(Lists(wgl.getExtensionsStringARB(dc), "WGL_ARB_extensions_string") &&
                              Lists(wgl.getExtensionsStringEXT(), "WGL_EXT_extensions_string") &&
                              Lists(wgl.getExtensionsStringARB(dc), "WGL_ARB_pixel_format"),
                          wgl.getExtensionsStringARB(dc));
         }},
    };
    for (const WglRule& row : rules) {
        EXPECT_TRUE(row.holds()) << row.rule;
        // Every helper puts the loader context back, so it must be current after each rule,
        // whether that rule passed or not.
        EXPECT_EQ(wglGetCurrentContext(), loaderContext) << row.rule;
    }
    // The DC of the window without a format is given back. Its window stays attached.
    ReleaseDC(bare, bareDC);
}
