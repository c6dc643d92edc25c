#include "host/ui/ui_painter.h"

#include <cmath>

namespace host {

void UiPainter::Fill(OverlayRect rect, Color color) {
    list_.AddQuad(atlas_.Texture(), rect, atlas_.WhiteUv(), color);
}

void UiPainter::Outline(OverlayRect r, float thickness, Color color) {
    const float t = std::min(thickness, std::min(r.width, r.height) * 0.5f);
    Fill({r.x, r.y, r.width, t}, color);
    Fill({r.x, r.y + r.height - t, r.width, t}, color);
    Fill({r.x, r.y + t, t, r.height - 2.0f * t}, color);
    Fill({r.x + r.width - t, r.y + t, t, r.height - 2.0f * t}, color);
}

void UiPainter::Image(const OverlayTexture& texture, OverlayRect rect, OverlayRect uv, Color color) {
    list_.AddQuad(texture, rect, uv, color);
}

void UiPainter::Text(const TextLayout& layout, Vec2 origin, Color color) {
    // Whole pixels, so glyphs land texel on pixel and stay sharp.
    const float ox = std::round(origin.x), oy = std::round(origin.y);
    for (const PlacedGlyph& g : layout.Glyphs()) {
        if (g.missing) {
            const float thickness = std::max(1.0f, std::round(g.boxHeight / 12.0f));
            Outline({ox + g.x, oy + g.y, g.boxWidth, g.boxHeight}, thickness, color);
            continue;
        }
        const OverlayRect rect{ox + g.x, oy + g.y, static_cast<float>(g.glyph.width),
                               static_cast<float>(g.glyph.height)};
        list_.AddQuad(atlas_.Texture(), rect, atlas_.Uv(g.glyph), color);
    }
}

}  // namespace host
