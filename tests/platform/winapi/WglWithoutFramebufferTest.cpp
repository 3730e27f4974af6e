// Contexts of OpenGL 3.0 and later on the real X server and Mesa: current with no DC (no default
// framebuffer, drawing into a framebuffer object), and what a forward-compatible one hands out
// through wglGetProcAddress, judged by what the driver itself runs. The driver's version can be
// held lower (MESA_GL_VERSION_OVERRIDE) by the CTest entry WinApi.OnOlderDriverVersions, which runs
// these tests again at 2.1, 3.0, 3.1 and 3.3 compatibility.
#include "AttachedWindowTest.h"

#include "platform/winapi/GlFunctionTable.h"
#include "platform/winapi/WglExtensionCalls.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>

#include <string>

namespace {

class WglWithoutFramebuffer : public AttachedWindowTest {
protected:
    void SetUp() override
    {
        AttachedWindowTest::SetUp();
        SetFormat(dc, DefaultsRequest());
    }

    // A context with the attributes, or null when the driver has no such context.
    HGLRC Make(int major, int minor, int profile, int flags)
    {
        const int attributes[] = {WGL_CONTEXT_MAJOR_VERSION_ARB,
                                  major,
                                  WGL_CONTEXT_MINOR_VERSION_ARB,
                                  minor,
                                  WGL_CONTEXT_PROFILE_MASK_ARB,
                                  profile,
                                  WGL_CONTEXT_FLAGS_ARB,
                                  flags,
                                  0};
        return Keep(openglpanel::winapi::CreateContextAttribsARB(dc, nullptr, attributes));
    }

    template <typename Function> Function Load(const char* name)
    {
        return reinterpret_cast<Function>(wglGetProcAddress(name));
    }
};

// The version of the current context, major * 10 + minor.
int CurrentVersion()
{
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return (version[0] - '0') * 10 + (version[2] - '0');
}

// ---- No DC, no default framebuffer ----------------------------------------------------------

// A context of 3.0 or later made current with no DC has no default framebuffer, draws into a
// framebuffer object of its own, and takes its window again afterwards.
TEST_F(WglWithoutFramebuffer, ANullDCLeavesFramebufferObjectsToDrawInto)
{
    HGLRC context = Make(3, 0, WGL_CONTEXT_CORE_PROFILE_BIT_ARB, 0);
    if (context == nullptr) {
        GTEST_SKIP() << "the driver has no OpenGL 3.0";
    }
    ASSERT_EQ(wglMakeCurrent(nullptr, context), TRUE) << GetLastError();
    EXPECT_EQ(wglGetCurrentContext(), context);
    EXPECT_EQ(wglGetCurrentDC(), nullptr);
    const auto status = Load<PFNGLCHECKFRAMEBUFFERSTATUSPROC>("glCheckFramebufferStatus");
    const auto genFramebuffers = Load<PFNGLGENFRAMEBUFFERSPROC>("glGenFramebuffers");
    const auto bindFramebuffer = Load<PFNGLBINDFRAMEBUFFERPROC>("glBindFramebuffer");
    const auto genRenderbuffers = Load<PFNGLGENRENDERBUFFERSPROC>("glGenRenderbuffers");
    const auto bindRenderbuffer = Load<PFNGLBINDRENDERBUFFERPROC>("glBindRenderbuffer");
    const auto storage = Load<PFNGLRENDERBUFFERSTORAGEPROC>("glRenderbufferStorage");
    const auto attach = Load<PFNGLFRAMEBUFFERRENDERBUFFERPROC>("glFramebufferRenderbuffer");
    ASSERT_TRUE(status && genFramebuffers && bindFramebuffer && genRenderbuffers && bindRenderbuffer &&
                storage && attach);
    EXPECT_EQ(status(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_UNDEFINED));

    GLuint framebuffer = 0;
    GLuint colour = 0;
    genFramebuffers(1, &framebuffer);
    genRenderbuffers(1, &colour);
    bindRenderbuffer(GL_RENDERBUFFER, colour);
    storage(GL_RENDERBUFFER, GL_RGBA8, 4, 4);
    bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    attach(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    ASSERT_EQ(status(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    glViewport(0, 0, 4, 4);
    glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {};
    glReadPixels(3, 3, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_NEAR(pixel[0], 64, 1);
    EXPECT_NEAR(pixel[1], 128, 1);
    EXPECT_NEAR(pixel[2], 191, 1);

    // Its window again: the default framebuffer is back, and the DC is the current one.
    ASSERT_EQ(wglMakeCurrent(dc, context), TRUE) << GetLastError();
    EXPECT_EQ(wglGetCurrentDC(), dc);
    bindFramebuffer(GL_FRAMEBUFFER, 0);
    EXPECT_EQ(status(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
}

// The version that decides is the context's own: a legacy context (wglCreateContext) that the
// driver makes 3.0 or later takes a null DC; one below 3.0 is refused with ERROR_INVALID_HANDLE,
// as a null DC always was, and leaves no context current.
TEST_F(WglWithoutFramebuffer, ANullDCTakesAContextOf30OrLaterOnly)
{
    HGLRC context = CreateContext(dc);
    ASSERT_NE(context, nullptr) << GetLastError();
    ASSERT_EQ(wglMakeCurrent(dc, context), TRUE);
    const int version = CurrentVersion();
    HGLRC other = CreateContext(dc);
    ASSERT_EQ(wglMakeCurrent(dc, other), TRUE);
    SetLastError(ERROR_SUCCESS);
    const BOOL made = wglMakeCurrent(nullptr, context);
    if (version >= 30) {
        EXPECT_EQ(made, TRUE) << "version " << version << ", error " << GetLastError();
        EXPECT_EQ(wglGetCurrentContext(), context);
        EXPECT_EQ(CurrentVersion(), version);
    } else {
        EXPECT_EQ(made, FALSE) << "version " << version;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        EXPECT_EQ(wglGetCurrentContext(), nullptr);
    }
    EXPECT_EQ(wglGetCurrentDC(), nullptr);
}

// An empty context current with no DC that joins another's lists stays current with no DC, now in
// the other's share group.
TEST_F(WglWithoutFramebuffer, JoiningListsKeepsACurrentContextWithoutDC)
{
    HGLRC owner = CreateContext(dc);
    HGLRC joining = CreateContext(dc);
    ASSERT_TRUE(owner && joining);
    ASSERT_EQ(wglMakeCurrent(dc, owner), TRUE);
    if (CurrentVersion() < 30) {
        GTEST_SKIP() << "a legacy context below 3.0 takes no null DC";
    }
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glEndList();
    ASSERT_EQ(wglMakeCurrent(nullptr, joining), TRUE) << GetLastError();
    ASSERT_EQ(glIsList(list), GL_FALSE);
    ASSERT_EQ(wglShareLists(owner, joining), TRUE) << GetLastError();
    EXPECT_EQ(wglGetCurrentContext(), joining);
    EXPECT_EQ(wglGetCurrentDC(), nullptr);
    EXPECT_EQ(glIsList(list), GL_TRUE);
}

// ---- Forward-compatible contexts --------------------------------------------------------------

struct ContextRequest {
    const char* name;
    int major, minor, profile, flags;
};

// wglGetProcAddress hands out glWindowPos2d (OpenGL 1.4, deprecated by 3.0) exactly when the
// driver runs it in the context made: not in a forward-compatible 3.0 or 3.1 context nor in a core
// profile, but in a forward-compatible compatibility profile, in which nothing is deprecated.
// glGenVertexArrays (3.0, kept) is handed out in every one of them.
TEST_F(WglWithoutFramebuffer, ForwardCompatibleContextsOfferWhatTheDriverRuns)
{
    const int core = WGL_CONTEXT_CORE_PROFILE_BIT_ARB;
    const int compatibility = WGL_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB;
    const int forward = WGL_CONTEXT_FORWARD_COMPATIBLE_BIT_ARB;
    const ContextRequest requests[] = {
        {"forward-compatible 3.0", 3, 0, core, forward},
        {"forward-compatible 3.1", 3, 1, core, forward},
        {"forward-compatible 3.3 compatibility", 3, 3, compatibility, forward},
        {"forward-compatible 3.3 core", 3, 3, core, forward},
        {"3.0", 3, 0, core, 0},
    };
    int made = 0;
    for (const ContextRequest& request : requests) {
        SCOPED_TRACE(request.name);
        HGLRC context = Make(request.major, request.minor, request.profile, request.flags);
        if (context == nullptr) {
            continue; // a driver held below the version
        }
        ++made;
        ASSERT_EQ(wglMakeCurrent(dc, context), TRUE) << GetLastError();
        SCOPED_TRACE(reinterpret_cast<const char*>(glGetString(GL_VERSION)));
        const auto driverWindowPos = reinterpret_cast<PFNGLWINDOWPOS2DPROC>(
            glXGetProcAddress(reinterpret_cast<const GLubyte*>("glWindowPos2d")));
        ASSERT_NE(driverWindowPos, nullptr);
        while (glGetError() != GL_NO_ERROR) {
        }
        driverWindowPos(1.0, 1.0);
        const bool driverRuns = glGetError() != GL_INVALID_OPERATION;
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(wglGetProcAddress("glWindowPos2d") != nullptr, driverRuns);
        EXPECT_EQ(GetLastError(), driverRuns ? ERROR_SUCCESS : static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
        EXPECT_NE(wglGetProcAddress("glGenVertexArrays"), nullptr);
        ASSERT_EQ(wglMakeCurrent(nullptr, nullptr), TRUE);
    }
    if (made == 0) {
        HGLRC legacy = CreateContext(dc);
        ASSERT_EQ(wglMakeCurrent(dc, legacy), TRUE);
        EXPECT_LT(CurrentVersion(), 30) << "no context of 3.0 or later made on a driver that has them";
    }
}

// The same rule as a plain function over the registry's table, for contexts Mesa never makes: a
// forward-compatible 3.0 or 3.1 context that reports no profile.
TEST(ForwardCompatibleOffer, LacksWhatOpenGL30DeprecatedBelowProfiles)
{
    struct Case {
        const char* function;
        int version;
        bool core, forwardCompatible;
        bool offered;
    } cases[] = {
        {"glWindowPos2d", 30, false, true, false}, // 1.4, deprecated by 3.0
        {"glWindowPos2d", 31, false, true, false},
        {"glWindowPos2d", 30, false, false, true},        // not forward-compatible: all of 3.0
        {"glWindowPos2d", 33, false, true, true},         // a forward-compatible compatibility profile
        {"glWindowPos2d", 33, true, true, false},         // a core profile
        {"glGenVertexArrays", 30, false, true, true},     // 3.0, kept
        {"glDrawArraysInstanced", 31, false, true, true}, // 3.1
        {"glDrawArraysInstanced", 30, false, true, false},
        {"glGetPointerv", 31, false, true, false}, // deprecated by 3.0, back in the 4.3 core profile
        {"glGetPointerv", 43, true, false, true},
        {"glVertexP2ui", 33, false, true, true}, // 3.3, compatibility profile only
    };
    for (const Case& c : cases) {
        const auto* function = openglpanel::winapi::FindGlFunction(c.function);
        ASSERT_NE(function, nullptr) << c.function;
        openglpanel::winapi::GlContextOffer context;
        context.version = c.version;
        context.core = c.core;
        context.forwardCompatible = c.forwardCompatible;
        EXPECT_EQ(openglpanel::winapi::OffersGlFunction(*function, context), c.offered)
            << c.function << " at " << c.version << (c.core ? " core" : "")
            << (c.forwardCompatible ? " forward-compatible" : "");
    }
}

} // namespace
