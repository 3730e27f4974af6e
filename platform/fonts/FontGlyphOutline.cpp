// Loads one glyph's outline in design units, flattens it and scales it to em units, with the
// ink box and advance that wglUseFontOutlinesA reports.
#include "platform/fonts/FontGlyphOutline.h"

#include FT_BBOX_H

namespace openglpanel::fonts {

std::optional<GlyphOutline> LoadGlyphOutline(const FontFace& font, unsigned ansiCode, double deviation)
{
    FT_Face face = font.Face();
    // Unscaled: the design units themselves, so the outline does not depend on the pixel size.
    if (FT_Load_Glyph(face, font.GlyphIndex(ansiCode), FT_LOAD_NO_SCALE) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return std::nullopt;
    const double unitsPerEm = face->units_per_EM;
    const FT_Outline& outline = face->glyph->outline;
    const double tolerance = deviation > 0 ? deviation * unitsPerEm : 1.0;

    GlyphOutline glyph;
    glyph.contours = FlattenOutline(outline, tolerance, 1.0 / unitsPerEm);
    glyph.metrics.gmfCellIncX = static_cast<FLOAT>(face->glyph->advance.x / unitsPerEm);
    glyph.metrics.gmfCellIncY = 0;
    FT_BBox box{};
    if (outline.n_points > 0 && FT_Outline_Get_BBox(const_cast<FT_Outline*>(&outline), &box) == 0) {
        glyph.metrics.gmfBlackBoxX = static_cast<FLOAT>((box.xMax - box.xMin) / unitsPerEm);
        glyph.metrics.gmfBlackBoxY = static_cast<FLOAT>((box.yMax - box.yMin) / unitsPerEm);
        glyph.metrics.gmfptGlyphOrigin = {static_cast<FLOAT>(box.xMin / unitsPerEm),
                                          static_cast<FLOAT>(box.yMax / unitsPerEm)};
    }
    return glyph;
}

} // namespace openglpanel::fonts
