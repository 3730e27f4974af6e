// What does building the panel's fonts cost, next to FTGL building the same glyphs? The default
// 3D font (codes 32 to 127, polygons, extrusion 0.1, deviation 0: one design unit) built by
// wglUseFontOutlinesA into display lists, against FTGL's FTExtrudeFont making the same 96 glyphs
// into its display lists; and the default 2D font by wglUseFontBitmapsA against FTBitmapFont.
// Both sides read the same font file ("Arial" bold, as fontconfig resolves it) at the same pixel
// size (9, the panel's default font height -9). Each frame builds a whole font and frees it.
// One run, interleaved, on a bare GLX window's context.
// Usage: bench_font_build [rounds] [fonts per block]   (on an X display)
#include "bench/BareGlxWindow.h"
#include "bench/SideBySide.h"
#include "platform/fonts/FontMatch.h"
#include "platform/winapi/FontCalls.h"
#include "platform/winapi/WinApi.h"

#include <FTGL/ftgl.h>
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <string>
#include <vector>

using namespace openglpanel::fonts;

namespace {

constexpr DWORD kFirst = 32;
constexpr DWORD kCount = 96;
constexpr int kPixels = 9;
constexpr float kExtrusion = 0.1f;

// The panel's default font: "Arial", height -9, bold.
LOGFONTA DefaultPanelFont()
{
    LOGFONTA font{};
    font.lfHeight = -kPixels;
    font.lfWeight = FW_BOLD;
    font.lfCharSet = ANSI_CHARSET;
    std::strncpy(font.lfFaceName, "Arial", LF_FACESIZE - 1);
    return font;
}

// The codes FTGL is asked for: the same 96, as one string (FTGL makes a glyph the first time it
// meets its character).
std::string AllCodes()
{
    std::string codes;
    for (DWORD c = kFirst; c < kFirst + kCount; ++c)
        codes += static_cast<char>(c);
    return codes;
}

// Display lists made by an action, counted from the names glGenLists hands out around it.
GLuint ListsMadeBy(const std::function<void()>& action)
{
    const GLuint before = glGenLists(1);
    glDeleteLists(before, 1);
    action();
    const GLuint after = glGenLists(1);
    glDeleteLists(after, 1);
    return after - before;
}

int Measure(int rounds, int fontsPerBlock)
{
    const LOGFONTA logFont = DefaultPanelFont();
    const auto file = MatchFontFace(logFont);
    if (!file) {
        std::fprintf(stderr, "fontconfig finds no face for Arial bold\n");
        return 1;
    }
    std::printf("face: %s %s (%s)\n", file->family.c_str(), file->style.c_str(), file->path.c_str());
    const std::string path = file->path;
    const std::string codes = AllCodes();

    BareGlxWindow window(0, 0, 64, 64, GlBufferBits{}, "font build");
    window.MakeCurrent();
    HDC dc = GetDC(nullptr);
    HFONT font = CreateFontIndirectA(&logFont);
    SelectObject(dc, font);
    std::vector<GLYPHMETRICSFLOAT> metrics(kCount);

    // Both sides really build: FTGL makes its glyphs, and their lists, as it first meets them.
    const GLuint extrudeLists = ListsMadeBy([&] {
        FTExtrudeFont ftgl(path.c_str());
        ftgl.FaceSize(kPixels);
        ftgl.Depth(kExtrusion * kPixels);
        ftgl.Advance(codes.c_str());
    });
    const GLuint bitmapLists = ListsMadeBy([&] {
        FTBitmapFont ftgl(path.c_str());
        ftgl.FaceSize(kPixels);
        ftgl.Advance(codes.c_str());
    });
    std::printf("display lists made for %u glyphs: FTExtrudeFont %u, FTBitmapFont %u (it keeps bitmaps in "
                "memory)\n",
                kCount, extrudeLists, bitmapLists);

    SideBySide outlines;
    outlines.Add("wglUseFontOutlinesA: 96 glyphs, polygons", [dc, &metrics] {
        const GLuint base = glGenLists(kCount);
        wglUseFontOutlinesA(dc, kFirst, kCount, base, 0.0f, kExtrusion, WGL_FONT_POLYGONS, metrics.data());
        glDeleteLists(base, kCount);
    });
    outlines.Add("FTGL FTExtrudeFont: the same 96 glyphs", [&path, &codes] {
        FTExtrudeFont ftgl(path.c_str());
        ftgl.FaceSize(kPixels);
        ftgl.Depth(kExtrusion * kPixels); // FTGL works in pixels: the same depth per em
        ftgl.Advance(codes.c_str());
    });
    outlines.Run(rounds, fontsPerBlock);
    outlines.Print("3D font build", 1);

    SideBySide bitmaps;
    bitmaps.Add("wglUseFontBitmapsA: 96 glyphs", [dc] {
        const GLuint base = glGenLists(kCount);
        wglUseFontBitmapsA(dc, kFirst, kCount, base);
        glDeleteLists(base, kCount);
    });
    bitmaps.Add("FTGL FTBitmapFont: the same 96 glyphs", [&path, &codes] {
        FTBitmapFont ftgl(path.c_str());
        ftgl.FaceSize(kPixels);
        ftgl.Advance(codes.c_str());
    });
    bitmaps.Run(rounds, fontsPerBlock);
    bitmaps.Print("2D font build", 1);

    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    window.Release();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 10;
    const int fontsPerBlock = argc > 2 ? std::atoi(argv[2]) : 5;
    try {
        return Measure(rounds, fontsPerBlock);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
