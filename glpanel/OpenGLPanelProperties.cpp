// The panel as a component: construction, the published properties with their stream defaults,
// their setters, and registration.
#include "glpanel/FloatingPointMasks.h"
#include "glpanel/OpenGLPanel.h"
#include "platform/vcl/controls/ControlProperties.h"

using namespace openglpanel::vcl;

namespace {

// Form files name the panel's class; registering it here keeps it with the constructor.
const bool streamable = [] {
    // The lambda runs once, while this file's statics are initialized. The constructor's reference
    // to streamable ties that initialization to the panel's use.
    RegisterComponentClass<TOpenGLPanel>("TOpenGLPanel");
    return true;
}();

// Returns a new font that the caller owns: the constructor gives one to each of the 3D and 2D font
// fields, and the destructor deletes both. As in Windows fonts, a negative height sets the
// character height rather than the cell height.
TFont* MakeDefaultFont()
{
    auto* font = new TFont();
    font->SetName("Arial");
    // Adds bold to whatever style the new font already has and keeps the rest.
    font->SetStyle(font->Style() | FontStyle(fsBold));
    font->SetHeight(-9);
    font->SetCharset(ANSI_CHARSET);
    return font;
}

// Value names for the Enum and Set properties below, one name for each value of the property's
// type.
const std::vector<const char*> kPixelTypes = {"f_PFD_TYPE_RGBA", "f_PFD_TYPE_COLORINDEX"};
// Eleven flag names, which fit in the 16 bits that PFDFlags is narrowed to when it is read back
// from a stream.
const std::vector<const char*> kFlags = {
    "f_PFD_DRAW_TO_WINDOW", "f_PFD_DRAW_TO_BITMAP",      "f_PFD_SUPPORT_GDI",
    "f_PFD_SUPPORT_OPENGL", "f_PFD_GENERIC_ACCELERATED", "f_PFD_GENERIC_FORMAT",
    "f_PFD_NEED_PALETTE",   "f_PFD_NEED_SYSTEM_PALETTE", "f_PFD_DOUBLEBUFFER",
    "f_PFD_STEREO",         "f_PFD_SWAP_LAYER_BUFFERS"};
const std::vector<const char*> kSwapBuffers = {"Auto", "Manual"};
const std::vector<const char*> kPrintScales = {"pglNone", "pglPrintToFit", "pglProportional"};
const std::vector<const char*> kFont3DFormats = {"f_WGL_FONT_LINES", "f_WGL_FONT_POLYGONS"};
const std::vector<const char*> kProfiles = {"glpCompatibility", "glpCore"};
const std::vector<const char*> kDragModes = {"dmManual", "dmAutomatic"};

} // namespace

// Fields are assigned directly, not through their setters, so each derived field (PFDType,
// Font3DFormatWGL) is set next to the field it follows.
TOpenGLPanel::TOpenGLPanel(TComponent* Owner) : TCustomPanel(Owner)
{
    (void)streamable;
    // Floating-point exceptions are masked as each panel is built, before any of its OpenGL setup.
    openglpanel::glpanel::MaskFloatingPointExceptions();
    PanelDC = nullptr;
    PanelRC = nullptr;
    PanelPalette = nullptr;
    // Holds f_PFD_DOUBLEBUFFER and not f_PFD_SUPPORT_GDI, so the start already keeps the
    // one-of-the-pair rule that SetPFDFlags maintains.
    FPFDFlags = {f_PFD_DRAW_TO_WINDOW, f_PFD_SUPPORT_OPENGL, f_PFD_DOUBLEBUFFER};
    // Paint and SwapBuffers swap only while this is true.
    HasBackBuffer = false;
    FPixelType = f_PFD_TYPE_RGBA;
    PFDType = PFD_TYPE_RGBA;
    FcColorBits = 32;
    FcDepthBits = 32;
    FGLSwapBuffers = Auto;
    FPrintScale = pglProportional;
    FPixelsPerInch = 96;
    FSamples = 0;
    FFramebufferSRGB = false;
    FSwapInterval = -1;
    FGLMajorVersion = 0;
    FGLMinorVersion = 0;
    FGLProfile = glpCompatibility;
    FGLDebug = false;
    FFont3D_Enabled = false;
    // The panel owns this font. SetFont3DType copies into it, so the pointer stays the one the
    // destructor deletes.
    FFont3D_Type = MakeDefaultFont();
    // Glyphs 32 through 127: the first is 32 and the count is 96, so the last is 32 + 96 - 1.
    FFont3D_FirstGylph = 32;
    FFont3D_NumGylph = 96;
    FFont3D_MaxDeviation = 0.0f;
    FFont3D_Extrustion = 0.1f;
    FFont3D_Format = f_WGL_FONT_POLYGONS;
    Font3DFormatWGL = WGL_FONT_POLYGONS;
    DefaultFont3D = nullptr;
    FFont2D_Enabled = false;
    FFont2D_Type = MakeDefaultFont();
    FFont2D_FirstGylph = 32;
    FFont2D_NumGylph = 96;
    DefaultFont2D = nullptr;
}

// The window goes with the base; its WM_DESTROY releases the context and the default fonts.
TOpenGLPanel::~TOpenGLPanel()
{
    // The fields are set to null after deletion, so during the DestroyWnd below they hold null
    // rather than freed pointers.
    delete FFont3D_Type;
    delete FFont2D_Type;
    FFont3D_Type = nullptr;
    FFont2D_Type = nullptr;
    // The window must go while this is still a TOpenGLPanel, so that its WM_DESTROY reaches the
    // panel's own handler.
    DestroyWnd();
}

// Built once, on the first call, as a function-local static, and later calls return the same list.
// Where an entry has a trailing argument, that argument is its stream default.
const TPropertyList& TOpenGLPanel::ClassProperties()
{
    using P = TOpenGLPanel;
    static const TPropertyList list = [] {
        using namespace published;
        TPropertyList l;
        // TWinControl's properties come first, then the ones below in the order they are added.
        l.Inherit(TWinControl::ClassProperties());
        l.Add(AlignmentProperty());
        l.Add(ParentFontProperty());
        // These entries take TControl&, so they act on the base control's own state, not on panel
        // fields.
        l.Add(Bool<TControl>(
            "ShowHint", [](TControl& c) { return c.ShowHint(); },
            [](TControl& c, bool v) { c.SetShowHint(v); }, false));
        l.Add(Bool<TControl>(
            "ParentShowHint", [](TControl& c) { return c.ParentShowHint(); },
            [](TControl& c, bool v) { c.SetParentShowHint(v); }, true));
        l.Add(String<TControl>(
            "Hint", [](TControl& c) { return c.Hint(); },
            [](TControl& c, const AnsiString& v) { c.SetHint(v); }, std::string()));
        l.Add(OnClickProperty());
        l.Add(EventProperty<TControl, TNotifyEvent>("OnDblClick", &TControl::OnDblClick));
        l.Add(published::Cursor<TControl>(
            "DragCursor", [](TControl& c) { return c.DragCursor(); },
            [](TControl& c, TCursor v) { c.SetDragCursor(v); }, crDrag));
        l.Add(Enum<TControl, TDragMode>(
            "DragMode", kDragModes, [](TControl& c) { return c.DragMode(); },
            [](TControl& c, TDragMode v) { c.SetDragMode(v); }, dmManual));
        l.Add(Reference<TControl, TPopupMenu>(
            "PopupMenu", [](TControl& c) { return c.PopupMenu(); },
            [](TControl& c, TPopupMenu* v) { c.SetPopupMenu(v); }));
        l.Add(EventProperty<TControl, TDragDropEvent>("OnDragDrop", &TControl::OnDragDrop));
        l.Add(EventProperty<TControl, TDragOverEvent>("OnDragOver", &TControl::OnDragOver));
        l.Add(EventProperty<TControl, TEndDragEvent>("OnEndDrag", &TControl::OnEndDrag));
        l.Add(EventProperty<TControl, TMouseEvent>("OnMouseDown", &TControl::OnMouseDown));
        l.Add(EventProperty<TControl, TMouseMoveEvent>("OnMouseMove", &TControl::OnMouseMove));
        l.Add(EventProperty<TControl, TMouseEvent>("OnMouseUp", &TControl::OnMouseUp));
        l.Add(EventProperty<TControl, TStartDragEvent>("OnStartDrag", &TControl::OnStartDrag));

        // Panel properties go through the setters, so streaming keeps PFDType, Font3DFormatWGL and
        // the PFDFlags pair rule in step, just as a call from code would.
        l.Add(Enum<P, TPFDPixelTypes>(
            "PixelType", kPixelTypes, [](P& p) { return p.PixelType(); },
            [](P& p, TPFDPixelTypes v) { p.SetPFDPixelType(v); }, f_PFD_TYPE_RGBA));
        // Streamed as a 32-bit set and narrowed to 16 bits before SetPFDFlags sees it. SetPFDFlags
        // then applies the f_PFD_SUPPORT_GDI/f_PFD_DOUBLEBUFFER rule, so the stored flags can
        // differ from what was read.
        l.Add(Set<P>(
            "PFDFlags", kFlags, [](P& p) { return p.PFDFlags().Bits(); },
            [](P& p, std::uint32_t v) { p.SetPFDFlags(TPFDFlags::FromBits(static_cast<std::uint16_t>(v))); },
            0));
        // Narrowed to BYTE without a check: 32 stays 32, and 300 is stored as 44 (300 - 256).
        l.Add(Integer<P>(
            "cColorBits", [](P& p) { return p.cColorBits(); },
            [](P& p, long long v) { p.SetPFDNumColorBits(static_cast<BYTE>(v)); }, 32));
        l.Add(Integer<P>(
            "cDepthBits", [](P& p) { return p.cDepthBits(); },
            [](P& p, long long v) { p.SetPFDNumDepthBits(static_cast<BYTE>(v)); }, 32));
        l.Add(Enum<P, TOpenGLSwapBuffers>(
            "GLSwapBuffers", kSwapBuffers, [](P& p) { return p.GLSwapBuffers(); },
            [](P& p, TOpenGLSwapBuffers v) { p.SetGLSwapBuffers(v); }, Auto));
        // Stored as read, with no range check. PrintOpenGLPanel resets a value below 1 to 96 when
        // the print scale is pglProportional.
        l.Add(Integer<P>(
            "PixelsPerInch", [](P& p) { return p.PixelsPerInch(); },
            [](P& p, long long v) { p.SetOpenGLPixelsPerInch(static_cast<int>(v)); }, 96));
        l.Add(Enum<P, TOpenGLPrintScale>(
            "PrintScale", kPrintScales, [](P& p) { return p.PrintScale(); },
            [](P& p, TOpenGLPrintScale v) { p.SetOpenGLPrintScale(v); }, pglProportional));
        l.Add(Integer<P>(
            "Samples", [](P& p) { return p.Samples(); },
            [](P& p, long long v) { p.SetSamples(static_cast<int>(v)); }, 0));
        l.Add(Bool<P>(
            "FramebufferSRGB", [](P& p) { return p.FramebufferSRGB(); },
            [](P& p, bool v) { p.SetFramebufferSRGB(v); }, false));
        l.Add(Integer<P>(
            "SwapInterval", [](P& p) { return p.SwapInterval(); },
            [](P& p, long long v) { p.SetSwapInterval(static_cast<int>(v)); }, -1));
        l.Add(Integer<P>(
            "GLMajorVersion", [](P& p) { return p.GLMajorVersion(); },
            [](P& p, long long v) { p.SetGLMajorVersion(static_cast<int>(v)); }, 0));
        l.Add(Integer<P>(
            "GLMinorVersion", [](P& p) { return p.GLMinorVersion(); },
            [](P& p, long long v) { p.SetGLMinorVersion(static_cast<int>(v)); }, 0));
        l.Add(Enum<P, TGLProfile>(
            "GLProfile", kProfiles, [](P& p) { return p.GLProfile(); },
            [](P& p, TGLProfile v) { p.SetGLProfile(v); }, glpCompatibility));
        l.Add(Bool<P>(
            "GLDebug", [](P& p) { return p.GLDebug(); }, [](P& p, bool v) { p.SetGLDebug(v); }, false));
        l.Add(Bool<P>(
            "Font3D_Enabled", [](P& p) { return p.Font3D_Enabled(); },
            [](P& p, bool v) { p.SetFont3D_Enabled(v); }, false));
        // Only a getter: the property works through the panel's own font object and never replaces
        // its pointer.
        l.Add(Object<P>("Font3D_Type", [](P& p) { return p.Font3D_Type(); }));
        l.Add(Integer<P>(
            "Font3D_FirstGylph", [](P& p) { return p.Font3D_FirstGylph(); },
            [](P& p, long long v) { p.SetFont3D_FirstGylph(static_cast<int>(v)); }, 32));
        l.Add(Integer<P>(
            "Font3D_NumGylph", [](P& p) { return p.Font3D_NumGylph(); },
            [](P& p, long long v) { p.SetFont3D_NumGylph(static_cast<int>(v)); }, 96));
        // Read as double and narrowed to float by the setter. Unlike the integer entries, no
        // default is given.
        l.Add(Float<P>(
            "Font3D_MaxDeviation", [](P& p) { return p.Font3D_MaxDeviation(); },
            [](P& p, double v) { p.SetFont3D_MaxDeviation(static_cast<float>(v)); }));
        l.Add(Float<P>(
            "Font3D_Extrustion", [](P& p) { return p.Font3D_Extrustion(); },
            [](P& p, double v) { p.SetFont3D_Extrustion(static_cast<float>(v)); }));
        l.Add(Enum<P, TFont3DFormat>(
            "Font3D_Format", kFont3DFormats, [](P& p) { return p.Font3D_Format(); },
            [](P& p, TFont3DFormat v) { p.SetFont3DFormat(v); }, f_WGL_FONT_POLYGONS));
        l.Add(Bool<P>(
            "Font2D_Enabled", [](P& p) { return p.Font2D_Enabled(); },
            [](P& p, bool v) { p.SetFont2D_Enabled(v); }, false));
        l.Add(Object<P>("Font2D_Type", [](P& p) { return p.Font2D_Type(); }));
        l.Add(Integer<P>(
            "Font2D_FirstGylph", [](P& p) { return p.Font2D_FirstGylph(); },
            [](P& p, long long v) { p.SetFont2D_FirstGylph(static_cast<int>(v)); }, 32));
        l.Add(Integer<P>(
            "Font2D_NumGylph", [](P& p) { return p.Font2D_NumGylph(); },
            [](P& p, long long v) { p.SetFont2D_NumGylph(static_cast<int>(v)); }, 96));
        // Paint and Resize raise OnPaint and OnResize with the panel's context current.
        l.Add(EventProperty<P, TNotifyEvent>("OnInit", &P::OnInit));
        l.Add(EventProperty<P, TNotifyEvent>("OnPreInit", &P::OnPreInit));
        l.Add(EventProperty<P, TNotifyEvent>("OnResize", &P::OnResize));
        l.Add(EventProperty<P, TNotifyEvent>("OnPaint", &P::OnPaint));
        return l;
    }();
    return list;
}

// Any value other than f_PFD_TYPE_RGBA maps to PFD_TYPE_COLORINDEX, which keeps PFDType in step
// with PixelType.
void TOpenGLPanel::SetPFDPixelType(TPFDPixelTypes Value)
{
    FPixelType = Value;
    PFDType = Value == f_PFD_TYPE_RGBA ? PFD_TYPE_RGBA : PFD_TYPE_COLORINDEX;
}

// f_PFD_SUPPORT_GDI and f_PFD_DOUBLEBUFFER work as a pair of radio buttons: given both, the one
// not held before wins; given neither, taking one away turns the other on.
void TOpenGLPanel::SetPFDFlags(TPFDFlags Value)
{
    // Example: the panel holds {DRAW_TO_WINDOW, SUPPORT_OPENGL, DOUBLEBUFFER} and is given the
    // same set plus SUPPORT_GDI. Both are present and GDI was not held, so DOUBLEBUFFER is dropped
    // and GDI stays. If neither is given after that, GDI was held, so DOUBLEBUFFER is added back.
    const bool gdi = Value.Contains(f_PFD_SUPPORT_GDI);
    const bool doubleBuffer = Value.Contains(f_PFD_DOUBLEBUFFER);
    // Only the held GDI bit is checked. This setter and the constructor both leave exactly one of
    // the pair held.
    const bool heldGdi = FPFDFlags.Contains(f_PFD_SUPPORT_GDI);
    if (gdi && doubleBuffer) {
        if (heldGdi) {
            Value >> f_PFD_SUPPORT_GDI;
        } else {
            Value >> f_PFD_DOUBLEBUFFER;
        }
    } else if (!gdi && !doubleBuffer) {
        if (heldGdi) {
            Value << f_PFD_DOUBLEBUFFER;
        } else {
            Value << f_PFD_SUPPORT_GDI;
        }
    }
    FPFDFlags = Value;
}

void TOpenGLPanel::SetPFDNumColorBits(BYTE Value)
{
    FcColorBits = Value;
}

void TOpenGLPanel::SetPFDNumDepthBits(BYTE Value)
{
    FcDepthBits = Value;
}

void TOpenGLPanel::SetOpenGLPixelsPerInch(int Value)
{
    FPixelsPerInch = Value;
}

void TOpenGLPanel::SetOpenGLPrintScale(TOpenGLPrintScale Value)
{
    FPrintScale = Value;
}

// Copies the attributes of Value into the panel's own font, so the caller keeps its font and the
// panel's pointer does not change. Value must not be null, because it is dereferenced.
void TOpenGLPanel::SetFont3DType(TFont* Value)
{
    FFont3D_Type->Assign(*Value);
}

void TOpenGLPanel::SetFont3DFormat(TFont3DFormat Value)
{
    FFont3D_Format = Value;
    // Any value other than f_WGL_FONT_LINES maps to WGL_FONT_POLYGONS.
    Font3DFormatWGL = Value == f_WGL_FONT_LINES ? WGL_FONT_LINES : WGL_FONT_POLYGONS;
}

// Copies into the 2D font (FFont2D_Type). As with SetFont3DType, Value must not be null.
void TOpenGLPanel::SetFont(TFont* Value)
{
    FFont2D_Type->Assign(*Value);
}

void Register()
{
    // Places TOpenGLPanel on the component palette page named OpenGL_ZR.
    RegisterComponents("OpenGL_ZR", {"TOpenGLPanel"});
}
