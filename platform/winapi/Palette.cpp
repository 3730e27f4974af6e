// Stands in for GDI logical palettes: CreatePalette, SelectPalette, RealizePalette. We only run
// on TrueColor displays, so realizing maps nothing into a system palette (0 entries); no
// AnimatePalette, GetNearestPaletteIndex or palette messages to other windows.
#include "platform/winapi/Palette.h"

#include "platform/winapi/CallEntry.h"
#include "platform/winapi/Gdi.h"
#include "platform/winapi/HandleRegistry.h"
#include "platform/winapi/LastError.h"

#include <cstring>
#include <utility>

using namespace openglpanel::winapi;

namespace openglpanel::winapi {

PaletteObject::PaletteObject(std::vector<PALETTEENTRY> entries) : entries_(std::move(entries)) {}

int PaletteObject::Describe(int size, void* buffer) const
{
    if (buffer == nullptr) {
        return static_cast<int>(sizeof(WORD));
    }
    if (size < static_cast<int>(sizeof(WORD))) {
        return 0;
    }
    const WORD count = static_cast<WORD>(entries_.size());
    std::memcpy(buffer, &count, sizeof(count));
    return static_cast<int>(sizeof(count));
}

PaletteObject* StockDefaultPalette()
{
    // Never deleted: DCs refer to it for the life of the process.
    static PaletteObject* stock = [] {
        auto* palette = new PaletteObject({
            {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},
            {0, 0, 128, 0},     {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0},
            {192, 220, 192, 0}, {166, 202, 240, 0}, {255, 251, 240, 0}, {160, 160, 164, 0},
            {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},     {255, 255, 0, 0},
            {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
        });
        palette->stock = true;
        return palette;
    }();
    return stock;
}

} // namespace openglpanel::winapi

HPALETTE CreatePalette(const LOGPALETTE* palette)
{
    const CallEntry call("CreatePalette");
    if (call.Refused()) {
        return nullptr;
    }
    if (palette == nullptr || palette->palNumEntries == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The entries run on past the one the structure declares.
    const PALETTEENTRY* first = palette->palPalEntry;
    return new PaletteObject(std::vector<PALETTEENTRY>(first, first + palette->palNumEntries));
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL /*forceBackground*/)
{
    const CallEntry call("SelectPalette");
    if (call.Refused()) {
        return nullptr;
    }
    HandleRegistry& registry = HandleRegistry::Instance();
    if (!registry.deviceContexts.Contains(dc) || !registry.IsGdiObject(palette) ||
        dynamic_cast<PaletteObject*>(palette) == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // Foreground or background only matters when realizing into a system palette, which a
    // TrueColor display has not.
    return std::exchange(dc->palette, palette);
}

UINT RealizePalette(HDC dc)
{
    const CallEntry call("RealizePalette");
    if (call.Refused()) {
        return GDI_ERROR;
    }
    if (!HandleRegistry::Instance().deviceContexts.Contains(dc)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return GDI_ERROR;
    }
    return 0; // TrueColor: no system palette entry changes
}
