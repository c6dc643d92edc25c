#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "host/ui/glyph_atlas.h"

namespace host {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    int pixelSize = 16;
    float maxWidth = 0.0f;  // pixels; 0 keeps each paragraph on one line
    TextAlign align = TextAlign::Left;
    float lineSpacing = 1.0f;
    bool kerning = true;
};

// A glyph placed by a layout: its bitmap's top-left in pixels from the
// layout's top-left, or, for a character no font has, the box drawn instead.
struct PlacedGlyph {
    float x = 0.0f, y = 0.0f;
    AtlasGlyph glyph;
    bool missing = false;
    float boxWidth = 0.0f, boxHeight = 0.0f;
};

struct TextLine {
    uint32_t firstGlyph = 0;
    uint32_t glyphCount = 0;
    float width = 0.0f;
};

// UTF-8 text shaped into lines of placed glyphs: kerning between glyphs of one
// face, greedy wrapping at spaces and between CJK characters (a word longer
// than the line is cut between characters), '\n' starts a new line. Built
// again only when asked; the buffers keep their capacity between builds.
class TextLayout {
public:
    void Build(GlyphAtlas& atlas, std::string_view utf8, const TextStyle& style);

    std::span<const PlacedGlyph> Glyphs() const { return glyphs_; }
    std::span<const TextLine> Lines() const { return lines_; }
    int LineCount() const { return static_cast<int>(lines_.size()); }
    float Width() const { return width_; }    // the widest line
    float Height() const { return height_; }  // lines times line height
    float Ascender() const { return ascender_; }
    uint64_t AtlasGeneration() const { return generation_; }

private:
    struct Item {
        char32_t codepoint = 0;
        GlyphRef ref;
        AtlasGlyph glyph;
        float advance = 0.0f;
        float kern = 0.0f;  // to the previous glyph
    };
    void Measure(GlyphAtlas& atlas, std::string_view utf8, const TextStyle& style);
    void BreakLines(const TextStyle& style);
    void Place(size_t first, size_t end);

    std::vector<Item> items_;
    std::vector<PlacedGlyph> glyphs_;
    std::vector<TextLine> lines_;
    float width_ = 0.0f, height_ = 0.0f, ascender_ = 0.0f, lineHeight_ = 0.0f;
    float boxWidth_ = 0.0f, boxHeight_ = 0.0f;
    uint64_t generation_ = 0;
};

}  // namespace host
