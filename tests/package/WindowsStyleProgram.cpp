// A program written as a Windows program of today is, built against the installed package: a form
// file whose panel asks for a multisampled sRGB format and a core 3.3 debug context, and a window
// of its own on which it does the Windows dance itself (a legacy context to load the WGL
// extension functions with, then wglChoosePixelFormatARB and wglCreateContextAttribsARB). It says
// what it got on standard output and ends with status 0 when everything was as asked, and when no
// CUPS library came with the panel: the panel opens libcups on its first print only.
#include "glpanel/OpenGLPanel.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <link.h>

#include <cstdio>
#include <cstring>

namespace {

const char* const formText = R"(object ProgramForm: TProgramForm
  Left = 0
  Top = 0
  Width = 420
  Height = 220
  object GL: TOpenGLPanel
    Left = 0
    Top = 0
    Width = 200
    Height = 200
    Samples = 4
    FramebufferSRGB = True
    GLMajorVersion = 3
    GLMinorVersion = 3
    GLProfile = glpCore
    GLDebug = True
    OnInit = PanelInit
  end
end
)";

int failures = 0;

void Check(bool condition, const char* what)
{
    std::printf("%s: %s\n", condition ? "ok" : "FAIL", what);
    failures += condition ? 0 : 1;
}

// Whether a library whose file name holds `name` is loaded in the process.
bool LibraryLoaded(const char* name)
{
    const auto holds = [](dl_phdr_info* info, std::size_t, void* wanted) {
        return std::strstr(info->dlpi_name, static_cast<const char*>(wanted)) != nullptr ? 1 : 0;
    };
    return dl_iterate_phdr(holds, const_cast<char*>(name)) != 0;
}

struct ContextFacts {
    GLint samples = 0, major = 0, minor = 0, profile = 0, flags = 0;
};

ContextFacts CurrentContextFacts()
{
    ContextFacts facts;
    glGetIntegerv(GL_SAMPLES, &facts.samples);
    glGetIntegerv(GL_MAJOR_VERSION, &facts.major);
    glGetIntegerv(GL_MINOR_VERSION, &facts.minor);
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &facts.profile);
    glGetIntegerv(GL_CONTEXT_FLAGS, &facts.flags);
    return facts;
}

void CheckCoreDebugWithFourSamples(const ContextFacts& facts, const char* who)
{
    std::printf("%s: %d samples, OpenGL %d.%d, profile mask %d, flags %d\n", who, facts.samples, facts.major,
                facts.minor, facts.profile, facts.flags);
    Check(facts.samples == 4, "four samples");
    Check(facts.major * 10 + facts.minor >= 33, "OpenGL 3.3 or later");
    Check(facts.profile == GL_CONTEXT_CORE_PROFILE_BIT, "a core profile");
    Check((facts.flags & GL_CONTEXT_FLAG_DEBUG_BIT) != 0, "a debug context");
}

// A window of its own with nothing drawn by the toolkit, as CreateWindow would make it.
class TNativeControl : public TCustomControl {
public:
    explicit TNativeControl(TComponent* Owner) : TCustomControl(Owner) { SetNativeWindow(true); }
};

class TProgramForm : public TForm {
public:
    explicit TProgramForm(TComponent* Owner) : TForm(Owner)
    {
        PublishField("GL", GL);
        PublishMethod("PanelInit", &TProgramForm::PanelInit);
        ReadLayout(formText);
        loader = MakeWindow(210);
        target = MakeWindow(310);
    }
    const char* ClassName() const override { return "TProgramForm"; }

    void PanelInit(TObject* /*Sender*/)
    {
        panelInitialised = true;
        CheckCoreDebugWithFourSamples(CurrentContextFacts(), "the form file's panel");
    }

    // The Windows way: a legacy context on one window loads the extension functions, which
    // choose the format and make the context of another.
    void DrawTheWindowsWay()
    {
        HDC loaderDC = GetDC(loader->Handle());
        PIXELFORMATDESCRIPTOR pfd{};
        pfd.nSize = sizeof(pfd);
        pfd.nVersion = 1;
        pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
        pfd.iPixelType = PFD_TYPE_RGBA;
        pfd.cColorBits = 32;
        pfd.cDepthBits = 24;
        Check(SetPixelFormat(loaderDC, ChoosePixelFormat(loaderDC, &pfd), &pfd) == TRUE, "a legacy format");
        HGLRC loaderRC = wglCreateContext(loaderDC);
        Check(wglMakeCurrent(loaderDC, loaderRC) == TRUE, "the legacy context current");

        auto wglGetExtensionsStringARB =
            (PFNWGLGETEXTENSIONSSTRINGARBPROC)wglGetProcAddress("wglGetExtensionsStringARB");
        auto wglChoosePixelFormatARB =
            (PFNWGLCHOOSEPIXELFORMATARBPROC)wglGetProcAddress("wglChoosePixelFormatARB");
        auto wglCreateContextAttribsARB =
            (PFNWGLCREATECONTEXTATTRIBSARBPROC)wglGetProcAddress("wglCreateContextAttribsARB");
        Check(wglGetExtensionsStringARB != nullptr && wglChoosePixelFormatARB != nullptr &&
                  wglCreateContextAttribsARB != nullptr,
              "the extension functions loaded");
        if (failures != 0) {
            return;
        }
        HDC dc = GetDC(target->Handle());
        const char* extensions = wglGetExtensionsStringARB(dc);
        std::printf("WGL extensions: %s\n", extensions);
        Check(std::strstr(extensions, "WGL_ARB_multisample") != nullptr, "WGL_ARB_multisample listed");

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
                                        WGL_FRAMEBUFFER_SRGB_CAPABLE_ARB,
                                        TRUE,
                                        0};
        int format = 0;
        UINT count = 0;
        Check(wglChoosePixelFormatARB(dc, formatAttributes, nullptr, 1, &format, &count) == TRUE &&
                  count == 1,
              "a multisampled sRGB format chosen");
        DescribePixelFormat(dc, format, sizeof(pfd), &pfd);
        Check(SetPixelFormat(dc, format, &pfd) == TRUE, "the format set");
        const int contextAttributes[] = {WGL_CONTEXT_MAJOR_VERSION_ARB,
                                         3,
                                         WGL_CONTEXT_MINOR_VERSION_ARB,
                                         3,
                                         WGL_CONTEXT_PROFILE_MASK_ARB,
                                         WGL_CONTEXT_CORE_PROFILE_BIT_ARB,
                                         WGL_CONTEXT_FLAGS_ARB,
                                         WGL_CONTEXT_DEBUG_BIT_ARB,
                                         0};
        HGLRC rc = wglCreateContextAttribsARB(dc, nullptr, contextAttributes);
        Check(rc != nullptr && wglMakeCurrent(dc, rc) == TRUE, "a core 3.3 debug context current");
        if (rc != nullptr) {
            CheckCoreDebugWithFourSamples(CurrentContextFacts(), "the program's own window");
        }
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(rc);
        wglDeleteContext(loaderRC);
        ReleaseDC(target->Handle(), dc);
        ReleaseDC(loader->Handle(), loaderDC);
    }

    TOpenGLPanel* GL = nullptr;
    bool panelInitialised = false;

private:
    TNativeControl* MakeWindow(int left)
    {
        auto* control = new TNativeControl(this);
        control->SetBounds(left, 0, 100, 100);
        control->SetParent(this);
        return control;
    }

    TNativeControl* loader = nullptr;
    TNativeControl* target = nullptr;
};

} // namespace

int main()
{
    Application->Initialize();
    TProgramForm* form = nullptr;
    Application->CreateForm(form);
    form->Show();
    Application->ProcessMessages();
    Check(form->panelInitialised, "the panel's OnInit raised");
    form->DrawTheWindowsWay();
    Check(!LibraryLoaded("libcups.so"), "no CUPS library loaded before anything prints");
    std::printf("%s\n", failures == 0 ? "all as asked" : "not as asked");
    return failures == 0 ? 0 : 1;
}
