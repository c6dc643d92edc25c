#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "host/render/overlay.h"
#include "host/ui/font_library.h"

namespace host {

// Where a glyph is in the atlas (pixels) and how it sits on the pen.
struct AtlasGlyph {
    int x = 0, y = 0, width = 0, height = 0;
    int left = 0, top = 0;
    float advance = 0.0f;
};

// One coverage texture holding every glyph drawn so far, filled on demand:
// a glyph is rasterised the first time a layout asks for it at a pixel size.
// It grows (keeping every glyph where it is) up to kMaxSize; when even that
// is full it starts over and bumps Generation(), and layouts made before lay out again.
// A small white block at the origin serves the flat fills, so panels and text
// share one texture and one draw.
class GlyphAtlas {
public:
    static constexpr int kInitialSize = 1024;
    static constexpr int kMaxSize = 4096;

    // `maxSize` below kMaxSize is for tests of a full atlas.
    explicit GlyphAtlas(FontLibrary& fonts, int maxSize = kMaxSize);

    FontLibrary& Fonts() { return fonts_; }
    const OverlayTexture& Texture() const { return texture_; }
    const AtlasGlyph& Get(GlyphRef glyph, int pixelSize);
    // Texture coordinates of a white texel, for flat fills.
    OverlayRect WhiteUv() const;
    OverlayRect Uv(const AtlasGlyph& glyph) const;

    uint64_t Generation() const { return generation_; }
    size_t GlyphCount() const { return glyphs_.size(); }

private:
    static uint64_t Key(GlyphRef glyph, int pixelSize);
    void Reset(int width, int height);
    bool Place(int width, int height, int& x, int& y);
    bool Grow();

    struct Shelf {
        int y = 0, height = 0, x = 0;
    };
    FontLibrary& fonts_;
    const int maxSize_;
    OverlayTexture texture_;
    std::vector<Shelf> shelves_;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
    GlyphBitmap scratch_;
    uint64_t generation_;
};

}  // namespace host
