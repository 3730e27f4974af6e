// The pixel-format choice policy on hand-made candidate lists: no display needed.
#include "platform/winapi/PixelFormat.h"
#include "platform/winapi/PixelFormatTrace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace openglpanel::winapi;
using namespace openglpanel::wintypes;

namespace {

// Every candidate and request in these cases starts from the window and OpenGL capability bits:
// doubleBuffered adds double buffering, while singleBuffered adds GDI support instead and leaves
// double buffering off.
constexpr DWORD windowGl = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
constexpr DWORD doubleBuffered = windowGl | PFD_DOUBLEBUFFER;
constexpr DWORD singleBuffered = windowGl | PFD_SUPPORT_GDI;

// The fields are in aggregate order, so a braced list such as {24, 16, 0, 8} fills colour, depth,
// stencil and alpha in turn, and any fields left out keep their defaults: {24, 16} means colour
// 24, depth 16, and no stencil, alpha, accum or aux.
struct Buffers {
    BYTE colour = 24;
    BYTE depth = 24;
    BYTE stencil = 0;
    BYTE alpha = 0;
    BYTE accum = 0;
    BYTE aux = 0;
};

// The colour count is split evenly over red, green and blue by integer division: 24 gives 8/8/8,
// 16 gives 5/5/5, and 8 gives 2/2/2. Every field not set here stays zero from the
// value-initialised descriptor.
PIXELFORMATDESCRIPTOR Format(DWORD flags, Buffers buffers, BYTE pixelType = PFD_TYPE_RGBA)
{
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof(pfd);
    pfd.nVersion = 1;
    pfd.dwFlags = flags;
    pfd.iPixelType = pixelType;
    pfd.cColorBits = buffers.colour;
    pfd.cRedBits = pfd.cGreenBits = pfd.cBlueBits = static_cast<BYTE>(buffers.colour / 3);
    pfd.cDepthBits = buffers.depth;
    pfd.cStencilBits = buffers.stencil;
    pfd.cAlphaBits = buffers.alpha;
    pfd.cAccumBits = buffers.accum;
    pfd.cAuxBuffers = buffers.aux;
    return pfd;
}

// The name also becomes the test's name, so each one must be unique and a valid test identifier.
// The expected value is a 1-based position in candidates, or 0 when no candidate should qualify.
struct ChoiceCase {
    std::string name;
    std::vector<PIXELFORMATDESCRIPTOR> candidates;
    PIXELFORMATDESCRIPTOR request;
    int expected; // 1-based, 0 for none
};

// Each row is read as a rule. In BufferingOutweighsDepth, the double-buffered candidate with 16
// depth bits beats the single-buffered one with 32, even though 32 is the exact depth asked for.
// So buffering ranks above depth, and colour, stencil, alpha, accum and aux rank above depth in
// the same way.
std::vector<ChoiceCase> ChoiceCases()
{
    // On depth, an exact match wins first. After that, more bits are preferred over fewer when
    // asked for 24: 32 beats 16. A request for 32 with only 16, 24 and 0 on offer gets 24. Ties go
    // to the earlier candidate, and an empty list or a requirement no candidate meets gives 0.
    return {
        {"ExactMatchWins",
         {Format(doubleBuffered, {24, 16}), Format(doubleBuffered, {24, 24}),
          Format(doubleBuffered, {24, 32})},
         Format(doubleBuffered, {24, 24}),
         2},
        {"DoubleBufferRequestedGetsDouble",
         {Format(singleBuffered, {24, 24}), Format(doubleBuffered, {24, 24})},
         Format(doubleBuffered, {24, 24}),
         2},
        {"NoDoubleBufferRequestedGetsSingle",
         {Format(doubleBuffered, {24, 24}), Format(singleBuffered, {24, 24})},
         Format(windowGl, {24, 24}),
         2},
        {"BufferingOutweighsDepth",
         {Format(singleBuffered, {24, 32}), Format(doubleBuffered, {24, 16})},
         Format(doubleBuffered, {24, 32}),
         2},
        {"BufferingDontCareTakesBestDepth",
         {Format(singleBuffered, {24, 24}), Format(doubleBuffered, {24, 16})},
         Format(windowGl | PFD_DOUBLEBUFFER_DONTCARE, {24, 24}),
         1},
        {"BufferingDontCareEvenWithDoubleAsked",
         {Format(doubleBuffered, {24, 16}), Format(singleBuffered, {24, 24})},
         Format(doubleBuffered | PFD_DOUBLEBUFFER_DONTCARE, {24, 24}),
         2},
        {"Depth32AskedMax24GivesDeepest",
         {Format(doubleBuffered, {24, 16}), Format(doubleBuffered, {24, 24}),
          Format(doubleBuffered, {24, 0})},
         Format(doubleBuffered, {32, 32}),
         2},
        {"Depth16AskedGives16Not24",
         {Format(doubleBuffered, {24, 24}), Format(doubleBuffered, {24, 16}),
          Format(doubleBuffered, {24, 32})},
         Format(doubleBuffered, {24, 16}),
         2},
        {"Depth24AskedPrefersMoreOverLess",
         {Format(doubleBuffered, {24, 16}), Format(doubleBuffered, {24, 32})},
         Format(doubleBuffered, {24, 24}),
         2},
        {"DepthDontCareTakesTheFirstOfAnyDepth",
         {Format(doubleBuffered, {24, 16}), Format(doubleBuffered, {24, 24})},
         Format(doubleBuffered | PFD_DEPTH_DONTCARE, {24, 24}),
         1},
        {"Depth0AskedGives0",
         {Format(doubleBuffered, {24, 16}), Format(doubleBuffered, {24, 24}),
          Format(doubleBuffered, {24, 0})},
         Format(doubleBuffered, {24, 0}),
         3},
        {"Colour32AskedGives24BitColour",
         {Format(doubleBuffered, {16, 24}), Format(doubleBuffered, {24, 24})},
         Format(doubleBuffered, {32, 24}),
         2},
        {"Colour16AskedGives16BitColour",
         {Format(doubleBuffered, {24, 24}), Format(doubleBuffered, {16, 24})},
         Format(doubleBuffered, {16, 24}),
         2},
        {"NoColourCountAskedGivesTheMostColour",
         {Format(doubleBuffered, {16, 24}), Format(doubleBuffered, {24, 24}),
          Format(doubleBuffered, {8, 24})},
         Format(doubleBuffered, {0, 24}),
         2},
        {"ColourOutweighsDepth",
         {Format(doubleBuffered, {16, 32}), Format(doubleBuffered, {24, 16})},
         Format(doubleBuffered, {24, 32}),
         2},
        {"ColourIndexWithoutCandidateGivesNone",
         {Format(doubleBuffered, {24, 24}), Format(singleBuffered, {24, 24})},
         Format(doubleBuffered, {8, 16}, PFD_TYPE_COLORINDEX),
         0},
        {"ColourIndexCandidateChosenForColourIndex",
         {Format(doubleBuffered, {24, 24}), Format(doubleBuffered, {8, 24}, PFD_TYPE_COLORINDEX)},
         Format(doubleBuffered, {8, 24}, PFD_TYPE_COLORINDEX),
         2},
        {"MissingGdiSupportNotChosen",
         {Format(doubleBuffered, {24, 24}), Format(singleBuffered, {16, 16})},
         Format(windowGl | PFD_SUPPORT_GDI, {24, 24}),
         2},
        {"MissingBitmapDrawingGivesNone",
         {Format(doubleBuffered, {24, 24}), Format(singleBuffered, {24, 24})},
         Format(windowGl | PFD_DRAW_TO_BITMAP, {24, 24}),
         0},
        {"MissingWindowDrawingNotChosen",
         {Format(PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, {24, 24}), Format(doubleBuffered, {16, 16})},
         Format(doubleBuffered, {24, 24}),
         2},
        {"MissingOpenGlSupportNotChosen",
         {Format(PFD_DRAW_TO_WINDOW | PFD_DOUBLEBUFFER, {24, 24}), Format(doubleBuffered, {16, 16})},
         Format(doubleBuffered, {24, 24}),
         2},
        {"StereoRequiredWhenAsked",
         {Format(doubleBuffered, {24, 24}), Format(doubleBuffered | PFD_STEREO, {24, 16})},
         Format(doubleBuffered | PFD_STEREO, {24, 24}),
         2},
        {"StereoAvoidedWhenNotAsked",
         {Format(doubleBuffered | PFD_STEREO, {24, 24}), Format(doubleBuffered, {24, 24})},
         Format(doubleBuffered, {24, 24}),
         2},
        {"StereoDontCareTakesTheFirstWithOrWithout",
         {Format(doubleBuffered | PFD_STEREO, {24, 24}), Format(doubleBuffered, {24, 24})},
         Format(doubleBuffered | PFD_STEREO_DONTCARE, {24, 24}),
         1},
        {"StencilAvoidedWhenNotAsked",
         {Format(doubleBuffered, {24, 24, 8}), Format(doubleBuffered, {24, 24, 0})},
         Format(doubleBuffered, {24, 24}),
         2},
        {"AlphaAccumAuxAvoidedWhenNotAsked",
         {Format(doubleBuffered, {24, 24, 0, 8}), Format(doubleBuffered, {24, 24, 0, 0, 64}),
          Format(doubleBuffered, {24, 24, 0, 0, 0, 1}), Format(doubleBuffered, {24, 24})},
         Format(doubleBuffered, {24, 24}),
         4},
        {"MissingStencilOutweighsDepth",
         {Format(doubleBuffered, {24, 32, 0}), Format(doubleBuffered, {24, 24, 8})},
         Format(doubleBuffered, {24, 32, 8}),
         2},
        {"MissingAlphaOutweighsDepth",
         {Format(doubleBuffered, {24, 24, 0, 0}), Format(doubleBuffered, {24, 16, 0, 8})},
         Format(doubleBuffered, {24, 24, 0, 8}),
         2},
        {"MissingAccumOutweighsDepth",
         {Format(doubleBuffered, {24, 24, 0, 0, 0}), Format(doubleBuffered, {24, 16, 0, 0, 64})},
         Format(doubleBuffered, {24, 24, 0, 0, 64}),
         2},
        {"MissingAuxOutweighsDepth",
         {Format(doubleBuffered, {24, 24, 0, 0, 0, 0}), Format(doubleBuffered, {24, 16, 0, 0, 0, 2})},
         Format(doubleBuffered, {24, 24, 0, 0, 0, 2}),
         2},
        {"AlphaGivenWhenAsked",
         {Format(doubleBuffered, {24, 24, 0, 0}), Format(doubleBuffered, {24, 24, 0, 8})},
         Format(doubleBuffered, {24, 24, 0, 8}),
         2},
        {"FirstOfEqualsWins",
         {Format(doubleBuffered, {24, 24}), Format(doubleBuffered, {24, 24})},
         Format(doubleBuffered, {24, 24}),
         1},
        {"NoCandidatesGivesNone", {}, Format(doubleBuffered, {24, 24}), 0},
    };
}

// The fixture has no members of its own; each case comes in through GetParam.
class PixelFormatChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(PixelFormatChoice, ChoosesClosestQualifyingFormat)
{
    const ChoiceCase& choice = GetParam();
    EXPECT_EQ(ChooseClosestPixelFormat(choice.candidates, choice.request), choice.expected);
}

// The lambda turns each ChoiceCase name into the suffix of its test name, for example
// Cases/PixelFormatChoice.ExactMatchWins.
INSTANTIATE_TEST_SUITE_P(Cases, PixelFormatChoice, ::testing::ValuesIn(ChoiceCases()),
                         [](const ::testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

// A lower score means a closer format. With 24 depth bits asked for, an exact 24 scores below 32,
// and 32 scores below 16. Two identical formats score equal, which is what lets the earlier of
// equals win.
TEST(PixelFormatScore, CloserFormatScoresLower)
{
    const PIXELFORMATDESCRIPTOR request = Format(doubleBuffered, {24, 24});
    EXPECT_LT(ScorePixelFormat(Format(doubleBuffered, {24, 24}), request),
              ScorePixelFormat(Format(doubleBuffered, {24, 32}), request));
    EXPECT_LT(ScorePixelFormat(Format(doubleBuffered, {24, 32}), request),
              ScorePixelFormat(Format(doubleBuffered, {24, 16}), request));
    EXPECT_EQ(ScorePixelFormat(Format(doubleBuffered, {24, 24}), request),
              ScorePixelFormat(Format(doubleBuffered, {24, 24}), request));
}

// rgba stays fixed as the candidate, and each call varies the request. A request for more colour
// and depth still qualifies, as does a request that leaves out double buffering. A colour-index
// request, or one that requires GDI support that rgba lacks, does not qualify. Stereo marked
// don't-care does not require stereo.
TEST(PixelFormatQualifies, PixelTypeAndRequiredFlagsDecide)
{
    const PIXELFORMATDESCRIPTOR rgba = Format(doubleBuffered, {24, 24});
    EXPECT_TRUE(PixelFormatQualifies(rgba, Format(doubleBuffered, {32, 32})));
    EXPECT_TRUE(PixelFormatQualifies(rgba, Format(windowGl, {24, 24}))); // buffering is a preference
    EXPECT_FALSE(PixelFormatQualifies(rgba, Format(doubleBuffered, {24, 24}, PFD_TYPE_COLORINDEX)));
    EXPECT_FALSE(PixelFormatQualifies(rgba, Format(windowGl | PFD_SUPPORT_GDI, {24, 24})));
    EXPECT_TRUE(
        PixelFormatQualifies(rgba, Format(doubleBuffered | PFD_STEREO | PFD_STEREO_DONTCARE, {24, 24})));
}

// The trace a user sends: every candidate with its values and score (or why it does not
// qualify), and the one chosen.
TEST(PixelFormatTrace, ListsEveryCandidateWithItsScoreAndTheChoice)
{
    const PIXELFORMATDESCRIPTOR request = Format(doubleBuffered, {24, 24});
    // Each offer carries a config pointer, a visual id and a descriptor. No display is involved,
    // so the config is null; the visual ids only show up in the trace text.
    const std::vector<PixelFormatOffer> candidates = {
        {nullptr, 0x21, Format(doubleBuffered, {24, 16})},
        {nullptr, 0x22, Format(doubleBuffered, {24, 24}, PFD_TYPE_COLORINDEX)},
        {nullptr, 0x23, Format(doubleBuffered, {24, 24})},
    };
    // Format 1 qualifies but has depth 16, format 2 is colour index and does not qualify, and
    // format 3 matches exactly, so 3 is chosen.
    const int chosen = ChooseClosestPixelFormat(DescriptorsOf(candidates), request);
    ASSERT_EQ(chosen, 3);
    const std::string trace = PixelFormatChoiceTrace(request, candidates, chosen);

    // 0x25 is the sum of PFD_DRAW_TO_WINDOW, PFD_SUPPORT_OPENGL and PFD_DOUBLEBUFFER. The (8/8/8)
    // in the lines below comes from Format splitting 24 colour bits three ways.
    EXPECT_NE(trace.find("request flags 0x00000025 RGBA colour 24"), std::string::npos) << trace;
    // The score is printed as nine numbers. Only the fourth is nonzero here, for the depth of 16
    // against the 24 asked for, while the exact match at format 3 scores all zeros.
    EXPECT_NE(trace.find("  format 1: visual 0x21, flags 0x00000025 RGBA colour 24 (8/8/8) alpha 0 depth 16 "
                         "stencil 0 accum 0 aux 0, score 0 0 0 264 0 0 0 0 0\n"),
              std::string::npos)
        << trace;
    EXPECT_NE(trace.find("  format 2: visual 0x22, flags 0x00000025 index colour 24 (8/8/8) alpha 0 depth 24 "
                         "stencil 0 accum 0 aux 0, does not qualify\n"),
              std::string::npos)
        << trace;
    EXPECT_NE(trace.find("  format 3: visual 0x23, flags 0x00000025 RGBA colour 24 (8/8/8) alpha 0 depth 24 "
                         "stencil 0 accum 0 aux 0, score 0 0 0 0 0 0 0 0 0\n"),
              std::string::npos)
        << trace;
    EXPECT_NE(trace.find("chose format 3\n"), std::string::npos) << trace;
    // With no candidates and nothing chosen, the trace still says so instead of coming out empty.
    EXPECT_NE(PixelFormatChoiceTrace(request, {}, 0).find("none chosen"), std::string::npos);
}

} // namespace
