// The palette object behind HPALETTE, and the stock default palette every DC starts with.
#pragma once

#include "platform/wintypes/Records.h"

#include <vector>

namespace openglpanel::winapi {

class PaletteObject : public GdiObject {
public:
    explicit PaletteObject(std::vector<PALETTEENTRY> entries);
    // A palette describes itself as its WORD entry count, as GetObjectA gives it on Windows.
    int Describe(int size, void* buffer) const override;
    const std::vector<PALETTEENTRY>& Entries() const { return entries_; }

private:
    std::vector<PALETTEENTRY> entries_;
};

// The stock DEFAULT_PALETTE: the twenty static colours of the system palette.
PaletteObject* StockDefaultPalette();

} // namespace openglpanel::winapi
