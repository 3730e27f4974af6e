// TOpenGLPanel: a panel control that hosts one OpenGL rendering context on its own window.
// It chooses the pixel format from its properties, raises OnPreInit, OnInit, OnResize and OnPaint
// with the context current, swaps the buffers after each paint, and offers bitmap and outline
// fonts for text, BMP files read as texture pixels, snapshots of what it shows, and display and
// extension queries.
#pragma once

#include "glpanel/BMPTexture.h"
#include "glpanel/OpenGLFont.h"
#include "platform/vcl/Vcl.h"
#include "platform/winapi/WinApi.h"

#include <cstdint>

enum TPFDPixelTypes : std::uint8_t { f_PFD_TYPE_RGBA, f_PFD_TYPE_COLORINDEX };

enum TPFDFlag : std::uint8_t {
    f_PFD_DRAW_TO_WINDOW,
    f_PFD_DRAW_TO_BITMAP,
    f_PFD_SUPPORT_GDI,
    f_PFD_SUPPORT_OPENGL,
    f_PFD_GENERIC_ACCELERATED,
    f_PFD_GENERIC_FORMAT,
    f_PFD_NEED_PALETTE,
    f_PFD_NEED_SYSTEM_PALETTE,
    f_PFD_DOUBLEBUFFER,
    f_PFD_STEREO,
    f_PFD_SWAP_LAYER_BUFFERS
};

// A set of TPFDFlag in two bytes: member n is bit n.
class TPFDFlags {
public:
    constexpr TPFDFlags() = default;
    constexpr TPFDFlags(std::initializer_list<TPFDFlag> members)
    {
        for (TPFDFlag m : members) {
            bits = static_cast<std::uint16_t>(bits | (1u << m));
        }
    }
    static constexpr TPFDFlags FromBits(std::uint16_t value)
    {
        TPFDFlags s;
        s.bits = value;
        return s;
    }
    constexpr bool Contains(TPFDFlag m) const { return (bits & (1u << m)) != 0; }
    constexpr TPFDFlags& operator<<(TPFDFlag m)
    {
        bits = static_cast<std::uint16_t>(bits | (1u << m));
        return *this;
    }
    constexpr TPFDFlags& operator>>(TPFDFlag m)
    {
        bits = static_cast<std::uint16_t>(bits & ~(1u << m));
        return *this;
    }
    constexpr std::uint16_t Bits() const { return bits; }
    constexpr bool operator==(const TPFDFlags&) const = default;

private:
    std::uint16_t bits = 0;
};
static_assert(sizeof(TPFDFlags) == 2);

enum TOpenGLSwapBuffers : std::uint8_t { Auto, Manual };
enum TOpenGLPrintScale : std::uint8_t { pglNone, pglPrintToFit, pglProportional };
enum TFont3DFormat : std::uint8_t { f_WGL_FONT_LINES, f_WGL_FONT_POLYGONS };
enum TGLProfile : std::uint8_t { glpCompatibility, glpCore };

class OPENGLPANEL_API TOpenGLPanel : public TCustomPanel {
public:
    explicit TOpenGLPanel(TComponent* Owner);
    ~TOpenGLPanel() override;

    const char* ClassName() const override { return "TOpenGLPanel"; }
    static const TPropertyList& ClassProperties();
    const TPropertyList& PublishedProperties() const override { return ClassProperties(); }

    // ---- Published properties -------------------------------------------------------------------
    TPFDPixelTypes PixelType() const { return FPixelType; }
    void SetPFDPixelType(TPFDPixelTypes Value);
    TPFDFlags PFDFlags() const { return FPFDFlags; }
    void SetPFDFlags(TPFDFlags Value);
    BYTE cColorBits() const { return FcColorBits; }
    void SetPFDNumColorBits(BYTE Value);
    BYTE cDepthBits() const { return FcDepthBits; }
    void SetPFDNumDepthBits(BYTE Value);
    TOpenGLSwapBuffers GLSwapBuffers() const { return FGLSwapBuffers; }
    void SetGLSwapBuffers(TOpenGLSwapBuffers Value) { FGLSwapBuffers = Value; }
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetOpenGLPixelsPerInch(int Value);
    TOpenGLPrintScale PrintScale() const { return FPrintScale; }
    void SetOpenGLPrintScale(TOpenGLPrintScale Value);

    // The format and context of today's OpenGL, read when the window is made. The defaults ask
    // for none of it: a single-sampled format by ChoosePixelFormat and a legacy context.
    // Samples per pixel: at least this many (the closest format by the same rule); 0 single-sampled.
    int Samples() const { return FSamples; }
    void SetSamples(int Value) { FSamples = Value; }
    // An sRGB-capable format; the program turns GL_FRAMEBUFFER_SRGB on to use it.
    bool FramebufferSRGB() const { return FFramebufferSRGB; }
    void SetFramebufferSRGB(bool Value) { FFramebufferSRGB = Value; }
    // Vertical blanks each swap waits for: -1 leaves the driver's, 0 does not wait. Where the X
    // server offers no swap control it is left as the server has it.
    int SwapInterval() const { return FSwapInterval; }
    void SetSwapInterval(int Value) { FSwapInterval = Value; }
    // The OpenGL version asked for (0.0: the legacy context; a core profile alone asks for 3.2),
    // its profile and a debug context. The driver gives this version or a later compatible one,
    // never an earlier one: a request it cannot meet fails the context.
    int GLMajorVersion() const { return FGLMajorVersion; }
    void SetGLMajorVersion(int Value) { FGLMajorVersion = Value; }
    int GLMinorVersion() const { return FGLMinorVersion; }
    void SetGLMinorVersion(int Value) { FGLMinorVersion = Value; }
    TGLProfile GLProfile() const { return FGLProfile; }
    void SetGLProfile(TGLProfile Value) { FGLProfile = Value; }
    bool GLDebug() const { return FGLDebug; }
    void SetGLDebug(bool Value) { FGLDebug = Value; }

    bool Font3D_Enabled() const { return FFont3D_Enabled; }
    void SetFont3D_Enabled(bool Value) { FFont3D_Enabled = Value; }
    TFont* Font3D_Type() const { return FFont3D_Type; }
    void SetFont3DType(TFont* Value);
    int Font3D_FirstGylph() const { return FFont3D_FirstGylph; }
    void SetFont3D_FirstGylph(int Value) { FFont3D_FirstGylph = Value; }
    int Font3D_NumGylph() const { return FFont3D_NumGylph; }
    void SetFont3D_NumGylph(int Value) { FFont3D_NumGylph = Value; }
    float Font3D_MaxDeviation() const { return FFont3D_MaxDeviation; }
    void SetFont3D_MaxDeviation(float Value) { FFont3D_MaxDeviation = Value; }
    float Font3D_Extrustion() const { return FFont3D_Extrustion; }
    void SetFont3D_Extrustion(float Value) { FFont3D_Extrustion = Value; }
    TFont3DFormat Font3D_Format() const { return FFont3D_Format; }
    void SetFont3DFormat(TFont3DFormat Value);

    bool Font2D_Enabled() const { return FFont2D_Enabled; }
    void SetFont2D_Enabled(bool Value) { FFont2D_Enabled = Value; }
    TFont* Font2D_Type() const { return FFont2D_Type; }
    void SetFont(TFont* Value);
    int Font2D_FirstGylph() const { return FFont2D_FirstGylph; }
    void SetFont2D_FirstGylph(int Value) { FFont2D_FirstGylph = Value; }
    int Font2D_NumGylph() const { return FFont2D_NumGylph; }
    void SetFont2D_NumGylph(int Value) { FFont2D_NumGylph = Value; }

    // ---- Events (the base control's own resize event stays unpublished) -------------------------
    TNotifyEvent OnPaint;
    TNotifyEvent OnResize;
    TNotifyEvent OnInit;
    TNotifyEvent OnPreInit;

    // ---- Paint cycle and context control --------------------------------------------------------
    void MakeOpenGLPanelCurrent();
    void MakeOpenGLPanelNotCurrent();
    void SwapBuffers();
    bool PanelShareLists(TOpenGLPanel* OtherPanel);
    void Paint() override;
    void Resize() override;

    // ---- Fonts and text (the context must be current) -------------------------------------------
    OpenGLFont3D* Create3DFont(TFont* Font, int FirstGlyph, int NumGlyphs, float MaxDeviation,
                               float Extrusion, int Format);
    OpenGLFont2D* Create2DFont(TFont* Font, int FirstGlyph, int NumGlyphs);
    void Create3DFont();
    void Create2DFont();
    void Draw3DText(OpenGLFont3D* Font, AnsiString Text);
    void Draw3DText(AnsiString Text);
    void Draw2DText(OpenGLFont2D* Font, AnsiString Text);
    void Draw2DText(AnsiString Text);
    void Get3DTextSize(OpenGLFont3D* Font, AnsiString Text, double* Size);
    void Get3DTextSize(AnsiString Text, double* Size);

    // ---- Bitmaps, snapshots and display queries -------------------------------------------------
    // Null on any failure, without a message; the record belongs to the caller.
    BMPTexture* LoadBMPTexture(AnsiString FileName, bool Alpha);
    // Writes what the panel shows as a BMP file at the screen's depth; the class library's file
    // errors reach the caller.
    void SaveOpenGLPanelToFile(const AnsiString& FileName);
    // Prints what the panel shows on one page of the default printer, at PrintScale and
    // PixelsPerInch; no dialog. The printer's errors (EPrinter) reach the caller.
    void PrintOpenGLPanel();
    // Needs the context current; false without one.
    bool QueryOpenGLExtention(AnsiString Extention);
    int GetDisplayBPP();
    bool SetDisplayBPP(int BitsPerPixel);

    // ---- Rendering context and messages ---------------------------------------------------------
    void Dispatch(void* Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    bool WantsNativeWindow() const override { return true; }

private:
    friend class TOpenGLPanelProbe; // tests read the private fields through it

    // The pixel format asked for, from PFDFlags, PixelType, cColorBits and cDepthBits.
    PIXELFORMATDESCRIPTOR PixelFormatRequest() const;
    // The format's number for the request, with Samples and FramebufferSRGB; 0 reported.
    int ChooseFormat(const PIXELFORMATDESCRIPTOR& pfd);
    // The context for PanelDC's format: legacy, or of GLMajorVersion, GLProfile and GLDebug.
    HGLRC CreateContext();
    void ApplySwapInterval();
    bool CreateGLContext();
    bool ConstructPalette(PIXELFORMATDESCRIPTOR& pfd);
    // Repaints the panel at once and copies what its window shows into `bitmap`, sized to it.
    void CaptureInto(TBitmap& bitmap);
    void DestroyGLContext();
    void ReportLastError(const char* label);
    void WMCreate(TMessage& Message);
    void WMDestroy(TMessage& Message);
    void WMEraseBkgnd(TMessage& Message);
    void WMQueryNewPalette(TMessage& Message);
    void WMPaletteChanged(TMessage& Message);

    HDC PanelDC;
    HGLRC PanelRC;
    HPALETTE PanelPalette;
    TPFDFlags FPFDFlags;
    bool HasBackBuffer;
    TPFDPixelTypes FPixelType;
    BYTE PFDType;
    BYTE FcColorBits;
    BYTE FcDepthBits;
    TOpenGLSwapBuffers FGLSwapBuffers;
    TOpenGLPrintScale FPrintScale;
    int FPixelsPerInch;
    int FSamples;
    bool FFramebufferSRGB;
    int FSwapInterval;
    int FGLMajorVersion;
    int FGLMinorVersion;
    TGLProfile FGLProfile;
    bool FGLDebug;
    bool FFont3D_Enabled;
    TFont* FFont3D_Type;
    int FFont3D_FirstGylph;
    int FFont3D_NumGylph;
    float FFont3D_MaxDeviation;
    float FFont3D_Extrustion;
    TFont3DFormat FFont3D_Format;
    int Font3DFormatWGL;
    OpenGLFont3D* DefaultFont3D;
    bool FFont2D_Enabled;
    TFont* FFont2D_Type;
    int FFont2D_FirstGylph;
    int FFont2D_NumGylph;
    OpenGLFont2D* DefaultFont2D;
};

// Records the component class under its palette page for a design environment.
OPENGLPANEL_API void Register();
