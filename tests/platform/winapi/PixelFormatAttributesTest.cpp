// The extension calls' view of the formats on a hand-made table: attribute values, the matching of
// wglChoosePixelFormatARB and its order, and the choice with samples. No display needed.
#include "platform/winapi/PixelFormatAttributes.h"
#include "platform/winapi/WglExt.h"

#include <gtest/gtest.h>

#include <vector>

using namespace openglpanel::winapi;

namespace {

constexpr DWORD doubleBuffered = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
constexpr DWORD singleBuffered = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_SUPPORT_GDI;

PixelFormatCandidate Format(DWORD flags, BYTE depth, int samples = 0, bool srgb = false, BYTE alpha = 0)
{
    PixelFormatCandidate format;
    PIXELFORMATDESCRIPTOR& pfd = format.descriptor;
    pfd.nSize = sizeof(pfd);
    pfd.nVersion = 1;
    pfd.dwFlags = flags;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 24;
    pfd.cRedBits = pfd.cGreenBits = pfd.cBlueBits = 8;
    pfd.cRedShift = 16;
    pfd.cGreenShift = 8;
    pfd.cAlphaBits = alpha;
    pfd.cAlphaShift = alpha != 0 ? 24 : 0;
    pfd.cDepthBits = depth;
    format.samples = samples;
    format.srgbCapable = srgb;
    return format;
}

// Numbered 1 to 7 as the table numbers them: single-sampled first, then multisampled.
const std::vector<PixelFormatCandidate> table = {
    Format(doubleBuffered, 32),              // 1
    Format(doubleBuffered, 24, 0, true),     // 2
    Format(singleBuffered, 24),              // 3
    Format(doubleBuffered, 16, 0, true, 8),  // 4
    Format(doubleBuffered, 24, 8, true),     // 5
    Format(doubleBuffered, 24, 4, true),     // 6
    Format(doubleBuffered, 32, 4, false, 8), // 7
};

TEST(PixelFormatAttributes, ValuesComeFromTheDescriptorAndTheSamples)
{
    const PixelFormatCandidate& format = table[6];
    const struct {
        int attribute;
        int value;
    } rows[] = {
        {WGL_NUMBER_PIXEL_FORMATS_ARB, 7},
        {WGL_DRAW_TO_WINDOW_ARB, TRUE},
        {WGL_DRAW_TO_BITMAP_ARB, FALSE},
        {WGL_ACCELERATION_ARB, WGL_FULL_ACCELERATION_ARB},
        {WGL_SUPPORT_GDI_ARB, FALSE},
        {WGL_DOUBLE_BUFFER_ARB, TRUE},
        {WGL_PIXEL_TYPE_ARB, WGL_TYPE_RGBA_ARB},
        {WGL_SWAP_METHOD_ARB, WGL_SWAP_UNDEFINED_ARB},
        {WGL_COLOR_BITS_ARB, 24},
        {WGL_RED_SHIFT_ARB, 16},
        {WGL_GREEN_SHIFT_ARB, 8},
        {WGL_BLUE_SHIFT_ARB, 0},
        {WGL_ALPHA_BITS_ARB, 8},
        {WGL_ALPHA_SHIFT_ARB, 24},
        {WGL_DEPTH_BITS_ARB, 32},
        {WGL_SAMPLE_BUFFERS_ARB, 1},
        {WGL_SAMPLES_ARB, 4},
        {WGL_FRAMEBUFFER_SRGB_CAPABLE_ARB, FALSE},
        {WGL_NUMBER_OVERLAYS_ARB, 0},
        {WGL_SHARE_DEPTH_ARB, TRUE},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(PixelFormatAttributeValue(format, row.attribute, 7), row.value)
            << std::hex << row.attribute;
    }
    EXPECT_EQ(PixelFormatAttributeValue(table[2], WGL_SUPPORT_GDI_ARB, 7), TRUE);
    EXPECT_EQ(PixelFormatAttributeValue(table[1], WGL_SAMPLE_BUFFERS_ARB, 7), 0);
    EXPECT_EQ(PixelFormatAttributeValue(table[1], WGL_FRAMEBUFFER_SRGB_CAPABLE_ARB, 7), TRUE);
    PixelFormatCandidate generic = table[0];
    generic.descriptor.dwFlags |= PFD_GENERIC_FORMAT;
    EXPECT_EQ(PixelFormatAttributeValue(generic, WGL_ACCELERATION_ARB, 7), WGL_NO_ACCELERATION_ARB);
    generic.descriptor.dwFlags |= PFD_GENERIC_ACCELERATED;
    EXPECT_EQ(PixelFormatAttributeValue(generic, WGL_ACCELERATION_ARB, 7), WGL_GENERIC_ACCELERATION_ARB);
    EXPECT_FALSE(PixelFormatAttributeValue(format, 0x2FFF, 7).has_value());
}

// Each flag of a descriptor that an attribute reads, set alone: its attribute says TRUE and every
// other one FALSE. The flags that name a value (the swap method, the acceleration) and the pixel
// type give each of their values.
TEST(PixelFormatAttributes, EachFlagGivesItsOwnAttributeAndNoOther)
{
    const struct {
        DWORD flag;
        int attribute;
    } booleans[] = {
        {PFD_DRAW_TO_WINDOW, WGL_DRAW_TO_WINDOW_ARB},
        {PFD_DRAW_TO_BITMAP, WGL_DRAW_TO_BITMAP_ARB},
        {PFD_NEED_PALETTE, WGL_NEED_PALETTE_ARB},
        {PFD_NEED_SYSTEM_PALETTE, WGL_NEED_SYSTEM_PALETTE_ARB},
        {PFD_SWAP_LAYER_BUFFERS, WGL_SWAP_LAYER_BUFFERS_ARB},
        {PFD_SUPPORT_GDI, WGL_SUPPORT_GDI_ARB},
        {PFD_SUPPORT_OPENGL, WGL_SUPPORT_OPENGL_ARB},
        {PFD_DOUBLEBUFFER, WGL_DOUBLE_BUFFER_ARB},
        {PFD_STEREO, WGL_STEREO_ARB},
    };
    for (const auto& set : booleans) {
        const PixelFormatCandidate format = Format(set.flag, 24);
        for (const auto& other : booleans) {
            EXPECT_EQ(PixelFormatAttributeValue(format, other.attribute, 1),
                      other.flag == set.flag ? TRUE : FALSE)
                << std::hex << "flag 0x" << set.flag << ", attribute 0x" << other.attribute;
        }
    }

    const struct {
        const char* what;
        DWORD flags;
        BYTE pixelType;
        int attribute;
        int value;
    } values[] = {
        {"no swap method", doubleBuffered, PFD_TYPE_RGBA, WGL_SWAP_METHOD_ARB, WGL_SWAP_UNDEFINED_ARB},
        {"swap copy", doubleBuffered | PFD_SWAP_COPY, PFD_TYPE_RGBA, WGL_SWAP_METHOD_ARB, WGL_SWAP_COPY_ARB},
        {"swap exchange", doubleBuffered | PFD_SWAP_EXCHANGE, PFD_TYPE_RGBA, WGL_SWAP_METHOD_ARB,
         WGL_SWAP_EXCHANGE_ARB},
        {"a driver's own format", doubleBuffered, PFD_TYPE_RGBA, WGL_ACCELERATION_ARB,
         WGL_FULL_ACCELERATION_ARB},
        {"a generic format", doubleBuffered | PFD_GENERIC_FORMAT, PFD_TYPE_RGBA, WGL_ACCELERATION_ARB,
         WGL_NO_ACCELERATION_ARB},
        {"a generic accelerated format", doubleBuffered | PFD_GENERIC_FORMAT | PFD_GENERIC_ACCELERATED,
         PFD_TYPE_RGBA, WGL_ACCELERATION_ARB, WGL_GENERIC_ACCELERATION_ARB},
        {"RGBA", doubleBuffered, PFD_TYPE_RGBA, WGL_PIXEL_TYPE_ARB, WGL_TYPE_RGBA_ARB},
        {"colour index", doubleBuffered, PFD_TYPE_COLORINDEX, WGL_PIXEL_TYPE_ARB, WGL_TYPE_COLORINDEX_ARB},
    };
    for (const auto& row : values) {
        PixelFormatCandidate format = Format(row.flags, 24);
        format.descriptor.iPixelType = row.pixelType;
        EXPECT_EQ(PixelFormatAttributeValue(format, row.attribute, 1), row.value) << row.what;
    }
}

struct MatchCase {
    const char* name;
    std::vector<AttributeRequest> requests;
    std::vector<int> expected; // best first
};

class PixelFormatMatch : public testing::TestWithParam<MatchCase> {};

TEST_P(PixelFormatMatch, MeetsEveryRequestBestFirst)
{
    const auto matches = MatchPixelFormatAttributes(table, GetParam().requests);
    ASSERT_TRUE(matches.has_value());
    EXPECT_EQ(*matches, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, PixelFormatMatch,
    testing::Values(
        // Nothing asked: every format, the least depth first (the request's depth is 0), then
        // the fewest samples, then the table's order.
        MatchCase{"all", {}, {4, 2, 3, 6, 5, 1, 7}},
        // A boolean is met by any non-zero value.
        MatchCase{"double buffer", {{WGL_DOUBLE_BUFFER_ARB, 7}}, {4, 2, 6, 5, 1, 7}},
        MatchCase{"single buffer", {{WGL_DOUBLE_BUFFER_ARB, FALSE}}, {3}},
        // Sizes are minimums, and the nearest to the minimum comes first.
        MatchCase{"depth 24", {{WGL_DEPTH_BITS_ARB, 24}}, {2, 3, 6, 5, 1, 7}},
        MatchCase{"depth 25", {{WGL_DEPTH_BITS_ARB, 25}}, {1, 7}},
        MatchCase{"alpha", {{WGL_ALPHA_BITS_ARB, 1}}, {4, 7}},
        // At least two samples: four before eight.
        MatchCase{"samples 2",
                  {{WGL_SAMPLE_BUFFERS_ARB, 1}, {WGL_SAMPLES_ARB, 2}, {WGL_DEPTH_BITS_ARB, 24}},
                  {6, 5, 7}},
        MatchCase{"samples 5", {{WGL_SAMPLES_ARB, 5}}, {5}},
        MatchCase{"srgb", {{WGL_FRAMEBUFFER_SRGB_CAPABLE_ARB, TRUE}, {WGL_DEPTH_BITS_ARB, 24}}, {2, 6, 5}},
        MatchCase{"not srgb", {{WGL_FRAMEBUFFER_SRGB_CAPABLE_ARB, FALSE}}, {3, 1, 7}},
        // Shifts are not matched; a type is matched exactly.
        MatchCase{"shift", {{WGL_RED_SHIFT_ARB, 3}, {WGL_DEPTH_BITS_ARB, 32}}, {1, 7}},
        MatchCase{"colour index", {{WGL_PIXEL_TYPE_ARB, WGL_TYPE_COLORINDEX_ARB}}, {}},
        MatchCase{"accelerated",
                  {{WGL_ACCELERATION_ARB, WGL_FULL_ACCELERATION_ARB}, {WGL_DEPTH_BITS_ARB, 32}},
                  {1, 7}}),
    [](const testing::TestParamInfo<MatchCase>& info) {
        std::string name = info.param.name;
        for (char& c : name) {
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

TEST(PixelFormatAttributes, AnUnknownRequestMatchesNothing)
{
    const std::vector<AttributeRequest> requests = {{WGL_DEPTH_BITS_ARB, 16}, {0x2FFF, 1}};
    EXPECT_FALSE(MatchPixelFormatAttributes(table, requests).has_value());
}

// The panel's choice: the descriptor's closest-match rule among the formats with the samples
// and sRGB capability asked for.
TEST(PixelFormatWithSamples, KeepsTheDescriptorRuleAmongFormatsWithTheSamples)
{
    PIXELFORMATDESCRIPTOR request = table[0].descriptor;
    request.cColorBits = 32;
    request.cDepthBits = 32;
    const struct {
        SampleRequirements samples;
        int expected;
    } rows[] = {
        {{0, false}, 1},  // single-sampled only
        {{0, true}, 2},   // the closest sRGB-capable single-sampled format
        {{1, false}, 7},  // depth 32 with four samples
        {{2, true}, 6},   // sRGB: four samples before eight at the same depth
        {{5, false}, 5},  // only eight will do
        {{16, false}, 0}, // none
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ChooseClosestPixelFormat(table, request, row.samples), row.expected)
            << row.samples.samples << (row.samples.srgbCapable ? " sRGB" : "");
    }
    // Asked for alpha and no samples: the single-sampled format with alpha, though a
    // multisampled one would match the rest better.
    PIXELFORMATDESCRIPTOR withAlpha = request;
    withAlpha.cAlphaBits = 8;
    EXPECT_EQ(ChooseClosestPixelFormat(table, withAlpha, SampleRequirements{0, false}), 4);
    EXPECT_EQ(ChooseClosestPixelFormat(table, withAlpha, SampleRequirements{4, false}), 7);
    // The GDI request keeps its single buffer: the descriptor's required flags still decide.
    PIXELFORMATDESCRIPTOR gdi = request;
    gdi.dwFlags = singleBuffered;
    EXPECT_EQ(ChooseClosestPixelFormat(table, gdi, SampleRequirements{0, false}), 3);
    EXPECT_EQ(ChooseClosestPixelFormat(table, gdi, SampleRequirements{4, false}), 0);
}

} // namespace
