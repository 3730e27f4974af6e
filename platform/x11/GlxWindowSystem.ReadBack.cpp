// The read-back of the window system on X11: a window's pixels from the X server, through a
// shared-memory segment where the server offers MIT-SHM and can reach this process's memory,
// with XGetImage otherwise. Both fail with BadMatch for any part of the rectangle off the screen
// or outside the window, so the rectangle is clipped to both first; colours come from the
// visual's masks, or from the colormap on a palette screen.
#include "platform/x11/GlxWindowSystem.h"

#include "platform/x11/SharedMemoryImage.h"
#include "platform/x11/XErrorTrap.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <vector>

namespace openglpanel::x11 {

namespace {

struct Span {
    int x, y, width, height;
};

Span Intersect(Span a, Span b)
{
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int bottom = std::min(a.y + a.height, b.y + b.height);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// Widens a colour channel of `bits` bits to 8 by repeating its high bits (31 of 5 bits -> 255).
std::uint32_t Channel(unsigned long pixel, unsigned long mask)
{
    if (mask == 0) {
        return 0;
    }
    int shift = 0;
    while (((mask >> shift) & 1u) == 0) {
        ++shift;
    }
    int bits = 0;
    while (((mask >> (shift + bits)) & 1u) != 0) {
        ++bits;
    }
    auto value = static_cast<std::uint32_t>((pixel & mask) >> shift);
    if (bits >= 8) {
        return value >> (bits - 8);
    }
    std::uint32_t wide = 0;
    for (int filled = 0; filled < 8; filled += bits) {
        wide = (wide << bits) | value;
    }
    return (wide >> (((8 + bits - 1) / bits) * bits - 8)) & 0xFFu;
}

// A row of the server's 32-bit words made opaque, in blocks of eight that the compiler turns
// into vector instructions (a plain loop is left scalar at -O2, three times slower).
void OpaqueRow(const std::uint32_t* __restrict in, int width, std::uint32_t* __restrict out)
{
    int col = 0;
    for (; col + 8 <= width; col += 8) {
        for (int i = 0; i < 8; ++i) {
            out[col + i] = in[col + i] | 0xFF000000u;
        }
    }
    for (; col < width; ++col) {
        out[col] = in[col] | 0xFF000000u;
    }
}

// The usual 24-bit TrueColor image in 32-bit words: whole rows at once.
bool CopyDirect32(const XImage& image, std::uint32_t* out, int stride)
{
    if (image.bits_per_pixel != 32 || image.byte_order != LSBFirst || image.red_mask != 0xFF0000 ||
        image.green_mask != 0xFF00 || image.blue_mask != 0xFF) {
        return false;
    }
    for (int row = 0; row < image.height; ++row) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(image.data + static_cast<long>(row) *
                                                                                 image.bytes_per_line);
        OpaqueRow(in, image.width, out + static_cast<long>(row) * stride);
    }
    return true;
}

void CopyThroughMasks(XImage& image, std::uint32_t* out, int stride)
{
    for (int row = 0; row < image.height; ++row) {
        for (int col = 0; col < image.width; ++col) {
            const unsigned long pixel = XGetPixel(&image, col, row);
            out[static_cast<long>(row) * stride + col] =
                0xFF000000u | (Channel(pixel, image.red_mask) << 16) |
                (Channel(pixel, image.green_mask) << 8) | Channel(pixel, image.blue_mask);
        }
    }
}

// A palette screen: each pixel value is looked up in the window's colormap.
void CopyThroughColormap(Display* display, Colormap colormap, XImage& image, std::uint32_t* out, int stride)
{
    const int entries = 1 << std::min(image.depth, 8);
    std::vector<XColor> colors(static_cast<size_t>(entries));
    for (int i = 0; i < entries; ++i) {
        colors[static_cast<size_t>(i)].pixel = static_cast<unsigned long>(i);
    }
    XQueryColors(display, colormap, colors.data(), entries);
    for (int row = 0; row < image.height; ++row) {
        for (int col = 0; col < image.width; ++col) {
            const unsigned long pixel = XGetPixel(&image, col, row) & static_cast<unsigned long>(entries - 1);
            const XColor& c = colors[pixel];
            out[static_cast<long>(row) * stride + col] =
                0xFF000000u | ((c.red >> 8u) << 16) | ((c.green >> 8u) << 8) | (c.blue >> 8u);
        }
    }
}

void CopyPixels(Display* display, Colormap colormap, XImage& image, std::uint32_t* out, int stride)
{
    if (CopyDirect32(image, out, stride)) {
        return;
    }
    if (image.red_mask != 0 || image.green_mask != 0 || image.blue_mask != 0) {
        CopyThroughMasks(image, out, stride);
    } else {
        CopyThroughColormap(display, colormap, image, out, stride);
    }
}

} // namespace

// The GL window when the pixel format is set, else the native one.
wintypes::SystemResult GlxWindowSystem::ReadPixels(const DeviceContext& dc, int x, int y, int width,
                                                   int height, std::uint32_t* pixels, int stride)
{
    Display* display = dc.window->display;
    const Window window = dc.window->glWindow != 0 ? dc.window->glWindow : dc.window->nativeWindow;
    if (display == nullptr || window == 0) {
        return {ERROR_INVALID_WINDOW_HANDLE, {}};
    }
    XErrorTrap trap(display);
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0) {
        return trap.Failure(ERROR_INVALID_WINDOW_HANDLE);
    }
    if (attributes.map_state != IsViewable) {
        return {};
    }
    int rootX = 0;
    int rootY = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, attributes.root, 0, 0, &rootX, &rootY, &child);
    const Span wanted{x, y, width, height};
    const Span inWindow{0, 0, attributes.width, attributes.height};
    const Span onScreen{-rootX, -rootY, WidthOfScreen(attributes.screen), HeightOfScreen(attributes.screen)};
    const Span part = Intersect(Intersect(wanted, inWindow), onScreen);
    if (part.width == 0 || part.height == 0) {
        return {};
    }
    std::uint32_t* out = pixels + static_cast<long>(part.y - y) * stride + (part.x - x);
    const auto copy = [&](XImage& image) { CopyPixels(display, attributes.colormap, image, out, stride); };
    // A failed shared read is read again the plain way, which reports the error as it always has.
    if (ReadThroughSharedMemory(display, window, attributes.visual, attributes.depth, part.x, part.y,
                                part.width, part.height, copy)) {
        return {};
    }
    XImage* image = XGetImage(display, window, part.x, part.y, static_cast<unsigned>(part.width),
                              static_cast<unsigned>(part.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        trap.SyncAndCheck();
        return trap.Failure(ERROR_GEN_FAILURE);
    }
    copy(*image);
    XDestroyImage(image);
    return {};
}

} // namespace openglpanel::x11
