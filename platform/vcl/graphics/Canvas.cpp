// TCanvas: pixels of a bitmap's canvas, and copies into a bitmap from a window (read back from
// the window system) or from another bitmap.
#include "platform/vcl/graphics/Canvas.h"

#include "platform/vcl/classes/Exceptions.h"
#include "platform/vcl/graphics/Bitmap.h"
#include "platform/winapi/ClassLibraryBridge.h"

#include <algorithm>

using namespace openglpanel::winapi;

namespace {

// Swaps red and blue and drops the top byte: the word 0xFF123456 (red 0x12) becomes the TColor
// 0x563412, with red in the low byte.
TColor ToColor(std::uint32_t pixel)
{
    return static_cast<TColor>(((pixel >> 16) & 0xFFu) | (pixel & 0xFF00u) | ((pixel & 0xFFu) << 16));
}

} // namespace

TColor TCanvas::Pixels(int x, int y) const
{
    if (bitmap_ != nullptr) {
        // Checked before ScanLine, which gives a row for any y inside a bitmap whose sides are
        // both nonzero, so the index needs no further test.
        if (x < 0 || x >= bitmap_->Width() || y < 0 || y >= bitmap_->Height()) {
            return -1;
        }
        return ToColor(bitmap_->ScanLine(y)[x]);
    }
    std::uint32_t pixel = 0;
    // A word of 0 is taken like a failed read and also gives -1.
    if (!ReadWindowPixels(Handle(), x, y, 1, 1, &pixel, 1) || pixel == 0) {
        return -1; // not read: off the window or the screen
    }
    return ToColor(pixel);
}

void TCanvas::SetPixels(int x, int y, TColor color)
{
    if (bitmap_ == nullptr) {
        throw EInvalidOperation("Canvas does not allow drawing");
    }
    if (x < 0 || x >= bitmap_->Width() || y < 0 || y >= bitmap_->Height()) {
        return;
    }
    // The inverse of ToColor with the top byte set: an RGB value 0x0000FF (red) is stored as
    // 0xFFFF0000.
    const std::uint32_t rgb = ColorToRGB(color);
    bitmap_->ScanLine(y)[x] = 0xFF000000u | ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
}

void TCanvas::CopyRect(const TRect& dest, TCanvas* source, const TRect& sourceRect)
{
    if (bitmap_ == nullptr) {
        throw EInvalidOperation("Canvas does not allow drawing");
    }
    if (source == nullptr || dest.Width() != sourceRect.Width() || dest.Height() != sourceRect.Height()) {
        throw EInvalidOperation("Canvas copies are not scaled");
    }
    // The destination is clipped to the bitmap, and the source rectangle with it.
    const int left = std::max(dest.Left, 0);
    const int top = std::max(dest.Top, 0);
    const int right = std::min(dest.Right, bitmap_->Width());
    const int bottom = std::min(dest.Bottom, bitmap_->Height());
    if (right <= left || bottom <= top) {
        return;
    }
    // The source moves by the amount clipped off the destination: dest (-2, 0, 3, 4) on a bitmap
    // 10 wide gives left 0, so copying starts at sourceRect.Left + 2.
    const int sourceX = sourceRect.Left + (left - dest.Left);
    const int sourceY = sourceRect.Top + (top - dest.Top);
    std::uint32_t* first = bitmap_->ScanLine(top) + left;
    // A row of a 32-bit image holds exactly Width() words, so the window read steps one whole
    // bitmap row per line of the rectangle.
    const int stride = bitmap_->Width();
    if (source->bitmap_ == nullptr) {
        ReadWindowPixels(source->Handle(), sourceX, sourceY, right - left, bottom - top, first, stride);
        return;
    }
    const TBitmap& from = *source->bitmap_;
    for (int y = top; y < bottom; ++y) {
        const int fromY = sourceY + (y - top);
        // Destination rows and columns that fall outside the source bitmap are skipped and keep
        // their old pixels.
        if (fromY < 0 || fromY >= from.Height()) {
            continue;
        }
        const std::uint32_t* in = from.ScanLine(fromY);
        std::uint32_t* out = bitmap_->ScanLine(y);
        for (int x = left; x < right; ++x) {
            const int fromX = sourceX + (x - left);
            if (fromX >= 0 && fromX < from.Width()) {
                out[x] = in[fromX];
            }
        }
    }
}
