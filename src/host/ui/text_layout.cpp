#include "host/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include "host/ui/utf8.h"

namespace host {

namespace {

bool IsSpace(char32_t cp) {
    return cp == U' ' || cp == 0x3000;
}

// Characters of scripts written without spaces between words, where a line may
// break between any two of them.
bool IsIdeographic(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFF60) || (cp >= 0x20000 && cp <= 0x3FFFF);
}

// Closing marks that must not begin a line, so a break is never put before them.
bool ClosesPhrase(char32_t cp) {
    switch (cp) {
        case 0x3001:
        case 0x3002:
        case 0xFF0C:
        case 0xFF0E:
        case 0xFF01:
        case 0xFF1F:
        case 0xFF1A:
        case 0xFF1B:
        case 0xFF09:
        case 0x300D:
        case 0x300F:
        case 0x3009:
        case 0x300B:
        case 0x3011:
        case 0x30FC:
        case U'.':
        case U',':
        case U'!':
        case U'?':
        case U':':
        case U';':
        case U')':
            return true;
        default:
            return false;
    }
}

// Characters with no picture and no width of their own.
bool IsInvisible(char32_t cp) {
    return cp < 0x20 || cp == 0x7F || cp == 0x200B || cp == 0x200C || cp == 0x200D || cp == 0xFEFF ||
           (cp >= 0xFE00 && cp <= 0xFE0F);
}

}  // namespace

void TextLayout::Build(GlyphAtlas& atlas, std::string_view utf8, const TextStyle& style) {
    items_.clear();
    glyphs_.clear();
    lines_.clear();
    width_ = height_ = 0.0f;
    const int pixelSize = std::max(1, style.pixelSize);
    const LineMetrics metrics = atlas.Fonts().Metrics(pixelSize);
    ascender_ = std::round(metrics.ascender);
    lineHeight_ = std::round(metrics.lineHeight * style.lineSpacing);
    boxWidth_ = std::round(static_cast<float>(pixelSize) * 0.5f);
    boxHeight_ = std::round(static_cast<float>(pixelSize) * 0.7f);
    const uint64_t generation = atlas.Generation();
    Measure(atlas, utf8, style);
    if (atlas.Generation() != generation) {
        // The atlas started over while this text filled it: the first glyphs are gone from it.
        items_.clear();
        Measure(atlas, utf8, style);
    }
    BreakLines(style);
    height_ = lineHeight_ * static_cast<float>(lines_.size());
    // Each line is aligned within the widest; the widget places the block in its box.
    for (const TextLine& line : lines_) {
        float shift = 0.0f;
        if (style.align == TextAlign::Center)
            shift = std::round((width_ - line.width) * 0.5f);
        else if (style.align == TextAlign::Right)
            shift = width_ - line.width;
        for (uint32_t i = 0; i < line.glyphCount; ++i)
            glyphs_[line.firstGlyph + i].x += shift;
    }
    generation_ = atlas.Generation();
}

void TextLayout::Measure(GlyphAtlas& atlas, std::string_view utf8, const TextStyle& style) {
    FontLibrary& fonts = atlas.Fonts();
    const int pixelSize = std::max(1, style.pixelSize);
    GlyphRef previous;
    for (size_t pos = 0; pos < utf8.size();) {
        char32_t cp = DecodeUtf8(utf8, pos);
        if (cp == U'\t')
            cp = U' ';
        if (cp != U'\n' && IsInvisible(cp))
            continue;
        Item item;
        item.codepoint = cp;
        if (cp == U'\n') {
            items_.push_back(item);
            previous = GlyphRef{};
            continue;
        }
        item.ref = fonts.Resolve(cp);
        if (item.ref.Missing()) {
            item.advance = std::round(static_cast<float>(pixelSize) * 0.6f);
        } else {
            item.glyph = atlas.Get(item.ref, pixelSize);
            item.advance = item.glyph.advance;
            if (style.kerning && !previous.Missing())
                item.kern = fonts.Kerning(previous, item.ref, pixelSize);
        }
        previous = item.ref;
        items_.push_back(item);
    }
}

void TextLayout::BreakLines(const TextStyle& style) {
    const size_t count = items_.size();
    size_t lineStart = 0;
    size_t lastBreak = 0;  // where the next line would start if this one broke; 0 for none yet
    float pen = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        const Item& item = items_[i];
        if (item.codepoint == U'\n') {
            Place(lineStart, i);
            lineStart = i + 1, lastBreak = 0, pen = 0.0f;
            continue;
        }
        if (i > lineStart) {
            const char32_t before = items_[i - 1].codepoint;
            const bool afterSpace = IsSpace(before) && !IsSpace(item.codepoint);
            const bool ideographic = (IsIdeographic(item.codepoint) || IsIdeographic(before)) &&
                                     !IsSpace(item.codepoint) && !ClosesPhrase(item.codepoint);
            if (afterSpace || ideographic)
                lastBreak = i;
        }
        const float kern = i > lineStart ? item.kern : 0.0f;
        const float end = pen + kern + item.advance;
        // Spaces may hang past the edge; anything else that does not fit starts a new line.
        if (style.maxWidth > 0.0f && end > style.maxWidth + 0.01f && i > lineStart &&
            !IsSpace(item.codepoint)) {
            const size_t next = lastBreak > lineStart ? lastBreak : i;
            Place(lineStart, next);
            lineStart = next, lastBreak = 0, pen = 0.0f;
            i = next - 1;  // the loop's step brings it back to the new line's first item
            continue;
        }
        pen = end;
    }
    Place(lineStart, count);
}

void TextLayout::Place(size_t first, size_t end) {
    TextLine line;
    line.firstGlyph = static_cast<uint32_t>(glyphs_.size());
    const float baseline = lineHeight_ * static_cast<float>(lines_.size()) + ascender_;
    float pen = 0.0f;
    float inkEnd = 0.0f;
    for (size_t i = first; i < end; ++i) {
        const Item& item = items_[i];
        if (i > first)
            pen += item.kern;
        if (item.ref.Missing()) {
            PlacedGlyph box;
            box.missing = true;
            box.x = pen + std::round((item.advance - boxWidth_) * 0.5f);
            box.y = baseline - boxHeight_;
            box.boxWidth = boxWidth_;
            box.boxHeight = boxHeight_;
            glyphs_.push_back(box);
        } else if (item.glyph.width > 0 && item.glyph.height > 0) {
            PlacedGlyph placed;
            placed.x = pen + static_cast<float>(item.glyph.left);
            placed.y = baseline - static_cast<float>(item.glyph.top);
            placed.glyph = item.glyph;
            glyphs_.push_back(placed);
        }
        pen += item.advance;
        if (!IsSpace(item.codepoint))
            inkEnd = pen;
    }
    line.glyphCount = static_cast<uint32_t>(glyphs_.size()) - line.firstGlyph;
    line.width = inkEnd;
    width_ = std::max(width_, inkEnd);
    lines_.push_back(line);
}

}  // namespace host
