#pragma once

#include "host/render/overlay.h"
#include "host/ui/glyph_atlas.h"
#include "host/ui/text_layout.h"

namespace host {

// What widgets draw with: flat fills, outlines, images and laid-out text,
// appended to the frame's overlay list. Fills and text share the atlas texture.
class UiPainter {
public:
    UiPainter(OverlayList& list, GlyphAtlas& atlas) : list_(list), atlas_(atlas) {}

    GlyphAtlas& Atlas() { return atlas_; }
    void Fill(OverlayRect rect, Color color);
    void Outline(OverlayRect rect, float thickness, Color color);
    void Image(const OverlayTexture& texture, OverlayRect rect, OverlayRect uv, Color color);
    // `origin` is the layout's top-left, pixels. Missing characters draw as boxes.
    void Text(const TextLayout& layout, Vec2 origin, Color color);

private:
    OverlayList& list_;
    GlyphAtlas& atlas_;
};

}  // namespace host
