// The panel's rendering context: creation parameters, pixel format, palette and context built at
// WM_CREATE, released at WM_DESTROY, and the panel's message map.
#include "glpanel/OpenGLPanel.h"
#include "platform/winapi/CallEntry.h"
#include "platform/winapi/WglExtensionCalls.h"

#include <GL/gl.h>

#include <cstdlib>
#include <string>

// Failures of window-system calls are shown, never thrown: the label, then the thread's
// last-error code in decimal. With the failure trace on, what failed follows in brackets (the
// call, and the X error behind the code), for a user's report.
void TOpenGLPanel::ReportLastError(const char* label)
{
    const DWORD code = GetLastError();
    std::string text = std::string(label) + std::to_string(code);
    const openglpanel::winapi::CallFailure& failure = openglpanel::winapi::LastCallFailure();
    if (openglpanel::winapi::FailureTraceWanted() && failure.code == code && !failure.call.empty()) {
        text += " (" + openglpanel::winapi::DescribeCallFailure(failure) + ")";
    }
    ShowMessage(AnsiString(text.c_str()));
}

void TOpenGLPanel::CreateParams(TCreateParams& Params)
{
    if (OnPreInit) {
        OnPreInit(this);
    }
    TCustomPanel::CreateParams(Params);
    Params.Style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    Params.WindowClass.style |= CS_OWNDC;
}

PIXELFORMATDESCRIPTOR TOpenGLPanel::PixelFormatRequest() const
{
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    pfd.nVersion = 1;
    // f_PFD_DOUBLEBUFFER is not read: a double buffer is asked for whenever GDI support is not.
    const struct {
        TPFDFlag member;
        DWORD bit;
    } flagBits[] = {
        {f_PFD_DRAW_TO_WINDOW, PFD_DRAW_TO_WINDOW},
        {f_PFD_DRAW_TO_BITMAP, PFD_DRAW_TO_BITMAP},
        {f_PFD_SUPPORT_OPENGL, PFD_SUPPORT_OPENGL},
        {f_PFD_GENERIC_ACCELERATED, PFD_GENERIC_ACCELERATED},
        {f_PFD_GENERIC_FORMAT, PFD_GENERIC_FORMAT},
        {f_PFD_NEED_PALETTE, PFD_NEED_PALETTE},
        {f_PFD_NEED_SYSTEM_PALETTE, PFD_NEED_SYSTEM_PALETTE},
        {f_PFD_STEREO, PFD_STEREO},
        {f_PFD_SWAP_LAYER_BUFFERS, PFD_SWAP_LAYER_BUFFERS},
    };
    for (const auto& f : flagBits) {
        if (FPFDFlags.Contains(f.member)) {
            pfd.dwFlags |= f.bit;
        }
    }
    pfd.dwFlags |= FPFDFlags.Contains(f_PFD_SUPPORT_GDI) ? PFD_SUPPORT_GDI : PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFDType;
    pfd.cColorBits = FcColorBits;
    pfd.cDepthBits = FcDepthBits;
    return pfd;
}

int TOpenGLPanel::ChooseFormat(const PIXELFORMATDESCRIPTOR& pfd)
{
    if (FSamples == 0 && !FFramebufferSRGB) {
        const int format = ChoosePixelFormat(PanelDC, &pfd);
        if (format == 0) {
            ReportLastError("ChoosePixelFormat:");
        }
        return format;
    }
    const int format =
        openglpanel::winapi::ChoosePixelFormatWithSamples(PanelDC, &pfd, FSamples, FFramebufferSRGB);
    if (format == 0) {
        ReportLastError("wglChoosePixelFormatARB:");
    }
    return format;
}

HGLRC TOpenGLPanel::CreateContext()
{
    if (FGLMajorVersion == 0 && FGLProfile == glpCompatibility && !FGLDebug) {
        HGLRC context = wglCreateContext(PanelDC);
        if (context == nullptr) {
            ReportLastError("wglRenderingContext:");
        }
        return context;
    }
    // A core profile begins with 3.2; asked alone, the driver gives its latest core version.
    const bool coreAlone = FGLMajorVersion == 0 && FGLProfile == glpCore;
    const int attributes[] = {WGL_CONTEXT_MAJOR_VERSION_ARB,
                              coreAlone ? 3 : (FGLMajorVersion == 0 ? 1 : FGLMajorVersion),
                              WGL_CONTEXT_MINOR_VERSION_ARB,
                              coreAlone ? 2 : FGLMinorVersion,
                              WGL_CONTEXT_PROFILE_MASK_ARB,
                              FGLProfile == glpCore ? WGL_CONTEXT_CORE_PROFILE_BIT_ARB
                                                    : WGL_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB,
                              WGL_CONTEXT_FLAGS_ARB,
                              FGLDebug ? WGL_CONTEXT_DEBUG_BIT_ARB : 0,
                              0};
    HGLRC context = openglpanel::winapi::CreateContextAttribsARB(PanelDC, nullptr, attributes);
    if (context == nullptr) {
        ReportLastError("wglCreateContextAttribsARB:");
    }
    return context;
}

// A hint, as other toolkits take it: a server without swap control keeps its own.
void TOpenGLPanel::ApplySwapInterval()
{
    if (FSwapInterval < 0 || !wglMakeCurrent(PanelDC, PanelRC)) {
        return;
    }
    openglpanel::winapi::SwapIntervalEXT(FSwapInterval);
    wglMakeCurrent(nullptr, nullptr);
}

bool TOpenGLPanel::CreateGLContext()
{
    PIXELFORMATDESCRIPTOR pfd = PixelFormatRequest();
    PanelDC = GetDC(Handle());
    const int format = ChooseFormat(pfd);
    if (format == 0) {
        ReleaseDC(Handle(), PanelDC);
        return false;
    }
    if (SetPixelFormat(PanelDC, format, &pfd) != TRUE) {
        ReportLastError("SetPixelFormat:");
        ReleaseDC(Handle(), PanelDC);
        return false;
    }
    HasBackBuffer = (pfd.dwFlags & PFD_DOUBLEBUFFER) != 0;
    DescribePixelFormat(PanelDC, format, sizeof(PIXELFORMATDESCRIPTOR), &pfd);

    if ((pfd.dwFlags & PFD_NEED_PALETTE) != 0) {
        if (!ConstructPalette(pfd)) {
            ReleaseDC(Handle(), PanelDC);
            return false;
        }
    } else {
        PanelPalette = nullptr;
    }

    PanelRC = CreateContext();
    if (PanelRC != nullptr) {
        ApplySwapInterval();
        return true;
    }
    if (PanelPalette != nullptr) {
        SelectPalette(PanelDC, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
        if (!DeleteObject(PanelPalette)) {
            ShowMessage("DeleteObject: Failed");
        }
        PanelPalette = nullptr;
    }
    ReleaseDC(Handle(), PanelDC);
    return false;
}

// A colour ramp over the format's red, green and blue bits. A channel without bits stays 0 and a
// format of 16 or more colour bits gets the largest palette a 16-bit count holds, rather than a
// division by zero or a count that wraps.
bool TOpenGLPanel::ConstructPalette(PIXELFORMATDESCRIPTOR& pfd)
{
    const unsigned long entries = pfd.cColorBits >= 16 ? 0xFFFFul : (1ul << pfd.cColorBits);
    const WORD n = static_cast<WORD>(entries);
    auto* palette = static_cast<LOGPALETTE*>(
        std::malloc(sizeof(LOGPALETTE) + (n > 0 ? n - 1 : 0) * sizeof(PALETTEENTRY)));
    if (palette == nullptr) {
        ShowMessage("ConstructPalette: Malloc failure");
        return false;
    }
    palette->palVersion = 0x300;
    palette->palNumEntries = n;

    const struct {
        BYTE bits, shift;
    } channels[3] = {
        {pfd.cRedBits, pfd.cRedShift}, {pfd.cGreenBits, pfd.cGreenShift}, {pfd.cBlueBits, pfd.cBlueShift}};
    for (unsigned i = 0; i < n; ++i) {
        BYTE value[3];
        for (int c = 0; c < 3; ++c) {
            const unsigned bits = channels[c].bits < 16 ? channels[c].bits : 16;
            const unsigned mask = (1u << bits) - 1;
            value[c] = mask == 0 ? 0 : static_cast<BYTE>(((i >> channels[c].shift) & mask) * 255 / mask);
        }
        palette->palPalEntry[i] = {value[0], value[1], value[2], 0};
    }

    PanelPalette = CreatePalette(palette);
    std::free(palette);
    if (PanelPalette == nullptr) {
        ReportLastError("CreatePalette:");
        return false;
    }
    return true;
}

// The default fonts' lists are deleted with the panel's own context current, so they really go
// even when another panel shares them.
void TOpenGLPanel::DestroyGLContext()
{
    if (DefaultFont3D != nullptr || DefaultFont2D != nullptr) {
        if (PanelRC != nullptr) {
            wglMakeCurrent(PanelDC, PanelRC);
        }
        delete DefaultFont3D;
        DefaultFont3D = nullptr;
        delete DefaultFont2D;
        DefaultFont2D = nullptr;
    }
    wglMakeCurrent(nullptr, nullptr);
    if (PanelRC == nullptr) {
        return;
    }
    if (!wglDeleteContext(PanelRC)) {
        ReportLastError("wglDeleteContext:");
    }
    PanelRC = nullptr;
    if (PanelPalette != nullptr) {
        if (!DeleteObject(PanelPalette)) {
            ShowMessage("DeleteObject: Failed");
        }
        PanelPalette = nullptr;
    }
    if (ReleaseDC(Handle(), PanelDC) == 0) {
        ShowMessage("ReleaseDC: Failed");
    }
    PanelDC = nullptr;
}

void TOpenGLPanel::Dispatch(void* Message)
{
    auto* message = static_cast<TMessage*>(Message);
    switch (message->Msg) {
    case WM_CREATE:
        WMCreate(*message);
        break;
    case WM_DESTROY:
        WMDestroy(*message);
        break;
    case WM_ERASEBKGND:
        WMEraseBkgnd(*message);
        break;
    case WM_QUERYNEWPALETTE:
        WMQueryNewPalette(*message);
        break;
    case WM_PALETTECHANGED:
        WMPaletteChanged(*message);
        break;
    default:
        TCustomPanel::Dispatch(Message);
        break;
    }
}

void TOpenGLPanel::WMCreate(TMessage& /*Message*/)
{
    if (!CreateGLContext()) {
        ShowMessage("Open GL Context Create Failed");
        return;
    }
    if (!OnInit) {
        return;
    }
    // The fonts and the program's set-up need the context current: without it neither runs (a
    // set-up calling OpenGL with no context would crash the program).
    if (!wglMakeCurrent(PanelDC, PanelRC)) {
        ReportLastError("wglMakeCurrent:");
        return;
    }
    if (FFont3D_Enabled) {
        Create3DFont();
    }
    if (FFont2D_Enabled) {
        Create2DFont();
    }
    OnInit(this);
    wglMakeCurrent(nullptr, nullptr);
}

void TOpenGLPanel::WMDestroy(TMessage& /*Message*/)
{
    DestroyGLContext();
}

// At run time nothing is painted: the view's pixels belong to OpenGL, never cleared between
// frames. In a form designer the panel shows the button face.
void TOpenGLPanel::WMEraseBkgnd(TMessage& Message)
{
    if (IsDesigning() && PanelRC != nullptr && wglMakeCurrent(PanelDC, PanelRC)) {
        const std::uint32_t rgb = ColorToRGB(clBtnFace);
        glClearColor((rgb & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, ((rgb >> 16) & 0xFF) / 255.0f,
                     1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        if (HasBackBuffer) {
            ::SwapBuffers(PanelDC);
        }
        wglMakeCurrent(nullptr, nullptr);
    }
    Message.Result = 1;
}

void TOpenGLPanel::WMQueryNewPalette(TMessage& Message)
{
    HPALETTE kept = SelectPalette(PanelDC, PanelPalette, FALSE);
    const UINT count = RealizePalette(PanelDC);
    if (count == GDI_ERROR) {
        ReportLastError("RealizePalette:");
        return;
    }
    if (!wglMakeCurrent(PanelDC, PanelRC)) {
        Message.Result = 0;
        return;
    }
    wglMakeCurrent(nullptr, nullptr);
    SelectPalette(PanelDC, kept, TRUE);
    if (count != 0) {
        InvalidateRect(Handle(), nullptr, TRUE);
    }
    Message.Result = static_cast<LRESULT>(count);
}

void TOpenGLPanel::WMPaletteChanged(TMessage& Message)
{
    if (reinterpret_cast<HWND>(Message.WParam) != Handle()) {
        TMessage scratch = Message;
        WMQueryNewPalette(scratch);
    }
}
