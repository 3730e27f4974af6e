// ChoosePixelFormat, DescribePixelFormat and SetPixelFormat on the real X server and GLX (Mesa).
#include "AttachedWindowTest.h"
#include "platform/wintypes/Records.h"

#include "platform/x11/GlxPixelFormats.h"

#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <string>

using namespace openglpanel::x11;

namespace {

using PixelFormatGlx = AttachedWindowTest;

// EXPECT_NE records a failure without stopping the test, so a failed call returns the
// zero-initialised descriptor and the caller's own checks then fail on its fields.
PIXELFORMATDESCRIPTOR Described(HDC dc, int format)
{
    PIXELFORMATDESCRIPTOR described{};
    EXPECT_NE(DescribePixelFormat(dc, format, sizeof(described), &described), 0);
    return described;
}

TEST_F(PixelFormatGlx, DefaultsRequestChoosesDoubleBufferedTrueColourFormat)
{
    const PIXELFORMATDESCRIPTOR request = DefaultsRequest();
    const int format = ChoosePixelFormat(dc, &request);
    ASSERT_NE(format, 0) << GetLastError();

    const PIXELFORMATDESCRIPTOR described = Described(dc, format);
    EXPECT_EQ(described.nSize, sizeof(PIXELFORMATDESCRIPTOR));
    EXPECT_EQ(described.nVersion, 1);
    EXPECT_EQ(described.dwFlags & (PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER),
              PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER);
    EXPECT_EQ(described.iPixelType, PFD_TYPE_RGBA);
    // 8 bits a channel on a depth-24 screen; Windows counts colour bits without alpha.
    EXPECT_EQ(described.cColorBits, 24);
    EXPECT_EQ(described.cRedBits, 8);
    EXPECT_EQ(described.cGreenBits, 8);
    EXPECT_EQ(described.cBlueBits, 8);
    // The shifts place red at bits 16 to 23, green at 8 to 15 and blue at 0 to 7.
    EXPECT_EQ(described.cRedShift, 16);
    EXPECT_EQ(described.cGreenShift, 8);
    EXPECT_EQ(described.cBlueShift, 0);
    // 32 depth bits asked for and offered by llvmpipe; nothing asked beyond that.
    EXPECT_EQ(described.cDepthBits, 32);
    EXPECT_EQ(described.cAlphaBits, 0);
    EXPECT_EQ(described.cStencilBits, 0);
    EXPECT_EQ(described.cAccumBits, 0);
    EXPECT_EQ(described.cAuxBuffers, 0);
    EXPECT_EQ(described.dwFlags & PFD_STEREO, 0u);
}

// Combines the attached-window fixture with an int parameter, which is the depth to request.
class PixelFormatDepth : public AttachedWindowTest, public ::testing::WithParamInterface<int> {};

// Each depth offered must come back exactly. Stencil stays 0 even next to a 24-bit depth, because
// a stencil buffer that was not asked for is avoided.
TEST_P(PixelFormatDepth, DepthRequestGetsThatDepth)
{
    const BYTE depth = static_cast<BYTE>(GetParam());
    const PIXELFORMATDESCRIPTOR request =
        Request(PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, 24, depth);
    const int format = ChoosePixelFormat(dc, &request);
    ASSERT_NE(format, 0) << GetLastError();
    const PIXELFORMATDESCRIPTOR described = Described(dc, format);
    EXPECT_EQ(described.cDepthBits, depth);
    EXPECT_EQ(described.cStencilBits, 0);
    EXPECT_NE(described.dwFlags & PFD_DOUBLEBUFFER, 0u);
}

// The depth buffers Mesa offers under Xvfb.
INSTANTIATE_TEST_SUITE_P(OfferedDepths, PixelFormatDepth, ::testing::Values(0, 16, 24, 32));

// A GDI request is chosen from the single-buffered formats, because GDI support is a required flag
// and only single-buffered formats carry it, as DescriptionsAgreeWithTheGlxConfigurations checks.
TEST_F(PixelFormatGlx, GdiRequestChoosesSingleBufferedFormat)
{
    const PIXELFORMATDESCRIPTOR request =
        Request(PFD_DRAW_TO_WINDOW | PFD_SUPPORT_GDI | PFD_SUPPORT_OPENGL, 32, 32);
    const int format = ChoosePixelFormat(dc, &request);
    ASSERT_NE(format, 0) << GetLastError();
    const PIXELFORMATDESCRIPTOR described = Described(dc, format);
    EXPECT_EQ(described.dwFlags & PFD_DOUBLEBUFFER, 0u);
    EXPECT_NE(described.dwFlags & PFD_SUPPORT_GDI, 0u);
}

// The stencil is asked for on top of the defaults. The check only requires that some depth comes
// along with it, not a particular count.
TEST_F(PixelFormatGlx, StencilRequestGetsStencilWithItsDepth)
{
    PIXELFORMATDESCRIPTOR request = DefaultsRequest();
    request.cStencilBits = 8;
    const int format = ChoosePixelFormat(dc, &request);
    ASSERT_NE(format, 0) << GetLastError();
    const PIXELFORMATDESCRIPTOR described = Described(dc, format);
    EXPECT_EQ(described.cStencilBits, 8);
    EXPECT_GT(described.cDepthBits, 0);
}

// Every format here is RGBA, so a colour-index request qualifies for none of them.
TEST_F(PixelFormatGlx, ColourIndexRequestFindsNothing)
{
    const PIXELFORMATDESCRIPTOR request =
        Request(PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL, 8, 16, PFD_TYPE_COLORINDEX);
    // The last error is cleared first, so an error left over from an earlier call cannot make the
    // check below pass.
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(ChoosePixelFormat(dc, &request), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PIXEL_FORMAT);
}

TEST_F(PixelFormatGlx, DescribeGivesCountAndRefusesIndexOutOfRange)
{
    // With a null descriptor, the call returns the number of formats.
    const int count = DescribePixelFormat(dc, 1, sizeof(PIXELFORMATDESCRIPTOR), nullptr);
    ASSERT_GT(count, 0);
    PIXELFORMATDESCRIPTOR described{};
    // With a valid index, the call also returns the count, not the index, and fills the
    // descriptor.
    EXPECT_EQ(DescribePixelFormat(dc, count, sizeof(described), &described), count);
    EXPECT_NE(described.dwFlags & PFD_SUPPORT_OPENGL, 0u);
    // 0, -1 and count + 1 cover both ends of the valid range 1..count, and each must fail with
    // ERROR_INVALID_PARAMETER.
    for (int outOfRange : {0, -1, count + 1}) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(DescribePixelFormat(dc, outOfRange, sizeof(described), &described), 0) << outOfRange;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER) << outOfRange;
    }
}

TEST_F(PixelFormatGlx, EveryFormatIsRgbaTrueColourForWindows)
{
    const int count = DescribePixelFormat(dc, 1, sizeof(PIXELFORMATDESCRIPTOR), nullptr);
    for (int format = 1; format <= count; ++format) {
        const PIXELFORMATDESCRIPTOR described = Described(dc, format);
        EXPECT_EQ(described.iPixelType, PFD_TYPE_RGBA) << format;
        EXPECT_EQ(described.dwFlags & (PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL),
                  PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL)
            << format;
        // The colour bits are the sum of red, green and blue only, so an alpha channel never adds
        // to cColorBits.
        EXPECT_EQ(described.cColorBits, described.cRedBits + described.cGreenBits + described.cBlueBits)
            << format;
    }
}

TEST_F(PixelFormatGlx, DescriptionsAgreeWithTheGlxConfigurations)
{
    const std::vector<PixelFormatOffer> formats = QueryGlxPixelFormats(display, DefaultScreen(display));
    // The count reported by DescribePixelFormat must equal the number of GLX configurations,
    // because format n describes entry n-1 of that list.
    ASSERT_EQ(static_cast<int>(formats.size()), DescribePixelFormat(dc, 1, 40, nullptr));
    for (std::size_t i = 0; i < formats.size(); ++i) {
        // The offer keeps its configuration as an untyped pointer, so it is cast back before GLX
        // is queried.
        auto* config = static_cast<GLXFBConfig>(formats[i].config);
        // v starts at 0, so an attribute the query does not fill in reads as 0.
        const auto value = [&](int attribute) {
            int v = 0;
            glXGetFBConfigAttrib(display, config, attribute, &v);
            return v;
        };
        const int alpha = value(GLX_ALPHA_SIZE);
        const bool doubleBuffer = value(GLX_DOUBLEBUFFER) != 0;
        // The swap method is only read for double-buffered configurations. A single-buffered one
        // gets 0, so neither swap flag is expected for it.
        const int swapMethod = doubleBuffer ? value(GLX_SWAP_METHOD_OML) : 0;
        const PIXELFORMATDESCRIPTOR described = Described(dc, static_cast<int>(i) + 1);
        EXPECT_EQ(described.cDepthBits, value(GLX_DEPTH_SIZE)) << i + 1;
        EXPECT_EQ(described.cStencilBits, value(GLX_STENCIL_SIZE)) << i + 1;
        EXPECT_EQ(described.cAlphaBits, alpha) << i + 1;
        // Each flag the configuration decides, from its own attribute; a single buffer is where
        // GDI would draw too.
        const struct {
            DWORD flag;
            bool expected;
        } flags[] = {
            {PFD_DOUBLEBUFFER, doubleBuffer},
            {PFD_SUPPORT_GDI, !doubleBuffer},
            {PFD_STEREO, value(GLX_STEREO) != 0},
            {PFD_SWAP_COPY, swapMethod == GLX_SWAP_COPY_OML},
            {PFD_SWAP_EXCHANGE, swapMethod == GLX_SWAP_EXCHANGE_OML},
            {PFD_DRAW_TO_WINDOW, true},
            {PFD_SUPPORT_OPENGL, true},
            {PFD_DRAW_TO_BITMAP, false},
            {PFD_NEED_PALETTE, false},
            {PFD_GENERIC_FORMAT, false},
        };
        for (const auto& f : flags) {
            EXPECT_EQ((described.dwFlags & f.flag) != 0, f.expected)
                << i + 1 << std::hex << " flag 0x" << f.flag;
        }
        // When alpha is present it sits above the three 8-bit colour channels, at bit 24.
        if (alpha != 0) {
            EXPECT_EQ(described.cAlphaShift, 24) << i + 1;
        }
    }
}

// SetFormat is the fixture's helper that chooses and sets a format, returning its number. Setting
// it creates exactly one child of the native window, with the chosen format's own visual and
// colormap, placed at the origin and sized to the window (64 by 48 here).
TEST_F(PixelFormatGlx, SetPixelFormatMakesChildWindowWithTheFormatsVisual)
{
    const int format = SetFormat(dc, DefaultsRequest());
    EXPECT_EQ(GetPixelFormat(dc), format);
    const PIXELFORMATDESCRIPTOR described = Described(dc, format);
    const PixelFormatOffer glx =
        QueryGlxPixelFormats(display, DefaultScreen(display))[static_cast<std::size_t>(format - 1)];

    const std::vector<unsigned long> children = ChildWindowsOf(display, NativeOf(window));
    ASSERT_EQ(children.size(), 1u);
    XWindowAttributes child{};
    ASSERT_NE(XGetWindowAttributes(display, children[0], &child), 0);
    XWindowAttributes parent{};
    ASSERT_NE(XGetWindowAttributes(display, NativeOf(window), &parent), 0);
    EXPECT_EQ(XVisualIDFromVisual(child.visual), glx.visualId);
    EXPECT_NE(XVisualIDFromVisual(child.visual), XVisualIDFromVisual(parent.visual));
    // The masks must match the described shifts: red shift 16 gives 0xFF0000, and blue shift 0
    // gives 0xFF.
    EXPECT_EQ(child.visual->red_mask, 0xFFul << described.cRedShift);
    EXPECT_EQ(child.visual->blue_mask, 0xFFul << described.cBlueShift);
    EXPECT_EQ(child.x, 0);
    EXPECT_EQ(child.y, 0);
    EXPECT_EQ(child.width, 64);
    EXPECT_EQ(child.height, 48);
    EXPECT_EQ(child.map_state, IsViewable);
    EXPECT_EQ(child.all_event_masks, 0) << "the GL window must leave input to the toolkit's window";
    EXPECT_NE(child.colormap, parent.colormap);
}

// The reason for the child window: a format of another depth than the toolkit's root-visual
// window draws and swaps without X errors.
TEST_F(PixelFormatGlx, FormatOfDepth32VisualDrawsInsideDepth24Window)
{
    // The loop stops at the first double-buffered format whose visual is 32 deep, because the loop
    // condition checks format == 0.
    const std::vector<PixelFormatOffer> formats = QueryGlxPixelFormats(display, DefaultScreen(display));
    int format = 0;
    for (std::size_t i = 0; i < formats.size() && format == 0; ++i) {
        XVisualInfo wanted{};
        wanted.visualid = formats[i].visualId;
        int count = 0;
        XVisualInfo* info = XGetVisualInfo(display, VisualIDMask, &wanted, &count);
        if (info != nullptr && info->depth == 32 && (formats[i].descriptor.dwFlags & PFD_DOUBLEBUFFER) != 0) {
            format = static_cast<int>(i) + 1;
        }
        XFree(info);
    }
    ASSERT_NE(format, 0) << "Mesa offers depth-32 ARGB visuals under Xvfb";
    XWindowAttributes parent{};
    XGetWindowAttributes(display, NativeOf(window), &parent);
    // The parent is 24 deep, so the chosen format's depth differs from the window it draws in.
    ASSERT_EQ(parent.depth, 24);

    // This counts X errors that no call claimed. It must not grow across drawing and swapping.
    const int unexpectedBefore = openglpanel::winapi::test_seam::UnexpectedXErrorCount();
    ASSERT_EQ(SetPixelFormat(dc, format, nullptr), TRUE) << GetLastError();
    HGLRC context = CreateContext(dc);
    ASSERT_EQ(wglMakeCurrent(dc, context), TRUE) << GetLastError();
    // A colour whose every channel, alpha too, differs from the others and is neither 0 nor full:
    // the format's channels are where its description puts them.
    glClearColor(91 / 255.0f, 196 / 255.0f, 23 / 255.0f, 128 / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    GLubyte pixel[4] = {};
    // An alignment of 1 packs the single 4-byte pixel with no row padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 91);
    EXPECT_EQ(pixel[1], 196);
    EXPECT_EQ(pixel[2], 23);
    EXPECT_EQ(pixel[3], 128);
    // Several swaps exercise swapping more than once on the child window.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(SwapBuffers(dc), TRUE) << GetLastError();
    }
    EXPECT_EQ(wglMakeCurrent(nullptr, nullptr), TRUE);
    // XSync makes the server report any pending errors before the count is read again.
    XSync(display, False);
    EXPECT_EQ(openglpanel::winapi::test_seam::UnexpectedXErrorCount(), unexpectedBefore);
}

TEST_F(PixelFormatGlx, PixelFormatIsSetOncePerWindow)
{
    const int format = SetFormat(dc, DefaultsRequest());
    // Setting the same format again succeeds and changes nothing.
    EXPECT_EQ(SetPixelFormat(dc, format, nullptr), TRUE);

    const PIXELFORMATDESCRIPTOR other =
        Request(PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, 24, 16);
    const int otherFormat = ChoosePixelFormat(dc, &other);
    // A depth of 16 has to pick a format other than the defaults, or the refusal below would test
    // nothing.
    ASSERT_NE(otherFormat, format);
    SetLastError(ERROR_SUCCESS);
    // A different format is refused with ERROR_INVALID_PIXEL_FORMAT, and the first format and its
    // single child stay in place.
    EXPECT_EQ(SetPixelFormat(dc, otherFormat, &other), FALSE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PIXEL_FORMAT);
    EXPECT_EQ(GetPixelFormat(dc), format);
    EXPECT_EQ(ChildWindowsOf(display, NativeOf(window)).size(), 1u);
}

TEST_F(PixelFormatGlx, SetPixelFormatRefusesIndexOutOfRange)
{
    const int count = DescribePixelFormat(dc, 1, sizeof(PIXELFORMATDESCRIPTOR), nullptr);
    SetLastError(ERROR_SUCCESS);
    // One past the last format is refused before any child window is made.
    EXPECT_EQ(SetPixelFormat(dc, count + 1, nullptr), FALSE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PIXEL_FORMAT);
    EXPECT_TRUE(ChildWindowsOf(display, NativeOf(window)).empty());
}

TEST_F(PixelFormatGlx, ChildWindowFollowsNativeWindowSize)
{
    SetFormat(dc, DefaultsRequest());
    XResizeWindow(display, NativeOf(window), 200, 150);
    // The layer learns of the size through NativeWindowResized. Resizing the X window alone is not
    // what the test relies on.
    NativeWindowResized(window, 200, 150);
    XSync(display, False);
    XSync(window->display, False); // the layer's own connection resized the child
    const std::vector<unsigned long> children = ChildWindowsOf(display, NativeOf(window));
    ASSERT_EQ(children.size(), 1u);
    XWindowAttributes child{};
    ASSERT_NE(XGetWindowAttributes(display, children[0], &child), 0);
    EXPECT_EQ(child.width, 200);
    EXPECT_EQ(child.height, 150);
}

// An X error during a call becomes the call's last-error code, and is not counted as unexpected.
TEST_F(PixelFormatGlx, BadWindowDuringACallBecomesItsErrorCode)
{
    // The toolkit's window vanishes behind the layer's back: the GL child cannot be made in it.
    XDestroyWindow(display, NativeOf(window));
    // The sync makes sure the window is gone on the server before the format is set.
    XSync(display, False);
    const int unexpectedBefore = openglpanel::winapi::test_seam::UnexpectedXErrorCount();
    const PIXELFORMATDESCRIPTOR request = DefaultsRequest();
    // Choosing reads only the format list, so it still succeeds without the window.
    const int format = ChoosePixelFormat(dc, &request);
    ASSERT_NE(format, 0);
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(SetPixelFormat(dc, format, &request), FALSE);
    // The BadWindow from creating the child is turned into ERROR_INVALID_WINDOW_HANDLE. No format
    // is recorded, and the error is not counted as unexpected.
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_EQ(GetPixelFormat(dc), 0);
    EXPECT_EQ(openglpanel::winapi::test_seam::UnexpectedXErrorCount(), unexpectedBefore);
}

// BATEAU_TRACE_PIXEL_FORMATS=1 lists every format of the display and the one chosen on standard
// error; without it nothing is written.
TEST_F(PixelFormatGlx, ChoiceIsTracedOnlyWhenAskedFor)
{
    const PIXELFORMATDESCRIPTOR request = DefaultsRequest();
    const int count = DescribePixelFormat(dc, 1, sizeof(PIXELFORMATDESCRIPTOR), nullptr);
    ASSERT_GT(count, 0);

    // The last argument, 1, overwrites any value already set.
    ASSERT_EQ(setenv("BATEAU_TRACE_PIXEL_FORMATS", "1", 1), 0);
    ::testing::internal::CaptureStderr();
    const int chosen = ChoosePixelFormat(dc, &request);
    const std::string trace = ::testing::internal::GetCapturedStderr();
    // The variable is unset before the assertions, so an early return from a failing ASSERT cannot
    // leave tracing on for later tests.
    ASSERT_EQ(unsetenv("BATEAU_TRACE_PIXEL_FORMATS"), 0);
    ASSERT_NE(chosen, 0);
    EXPECT_NE(trace.find("ChoosePixelFormat: chose format " + std::to_string(chosen) + "\n"),
              std::string::npos)
        << trace;
    for (int format = 1; format <= count; ++format) {
        EXPECT_NE(trace.find("\n  format " + std::to_string(format) + ": visual 0x"), std::string::npos)
            << format;
    }
    // No line may name a format past the count.
    EXPECT_EQ(trace.find("\n  format " + std::to_string(count + 1) + ":"), std::string::npos);

    // Three ways of leaving tracing off are tried: the variable unset (null skips setenv), set to
    // "0", and set to empty. Each must write nothing and still return the same choice.
    for (const char* off : {static_cast<const char*>(nullptr), "0", ""}) {
        if (off != nullptr) {
            setenv("BATEAU_TRACE_PIXEL_FORMATS", off, 1);
        }
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(ChoosePixelFormat(dc, &request), chosen);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << (off != nullptr ? off : "unset");
        unsetenv("BATEAU_TRACE_PIXEL_FORMATS");
    }
}

} // namespace
