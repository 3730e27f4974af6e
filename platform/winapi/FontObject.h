// Stands in for GDI's logical font: CreateFontIndirectA makes one holding a copy of the LOGFONTA,
// GetObjectA gives it back. The face behind it is found only when glyphs are asked for.
#pragma once

#include "platform/wintypes/Records.h"

namespace openglpanel::winapi {

struct FontObject final : GdiObject {
    explicit FontObject(const LOGFONTA& description) : logFont(description) {}
    // Null buffer: the size a description takes. Otherwise the LOGFONTA, when size can hold it.
    int Describe(int size, void* buffer) const override;

    LOGFONTA logFont;
};

// The font of a device context as the glyph builders see it: the selected logical font, or the
// default sans face at the default height when none is selected.
LOGFONTA SelectedLogFont(const DeviceContext& dc);

} // namespace openglpanel::winapi
