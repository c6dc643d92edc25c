#include "host/ui/glyph_atlas.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace host {

namespace {

constexpr int kWhiteSize = 4;  // the flat-fill block at the origin
constexpr int kPadding = 1;    // clear texels between glyphs, so filtering does not bleed

// Unique across atlases, so a layout made on one atlas is never taken as current on another.
uint64_t NextGeneration() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

}  // namespace

GlyphAtlas::GlyphAtlas(FontLibrary& fonts, int maxSize)
    : fonts_(fonts), maxSize_(std::max(64, maxSize)), generation_(NextGeneration()) {
    texture_.format = OverlayTexture::Format::Alpha8;
    const int size = std::min(kInitialSize, maxSize_);
    Reset(size, size);
}

void GlyphAtlas::Reset(int width, int height) {
    texture_.width = width;
    texture_.height = height;
    texture_.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    for (int y = 0; y < kWhiteSize; ++y)
        std::memset(texture_.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width), 255,
                    kWhiteSize);
    shelves_.clear();
    shelves_.push_back({0, kWhiteSize + kPadding, kWhiteSize + kPadding});
    glyphs_.clear();
    ++texture_.version;
}

uint64_t GlyphAtlas::Key(GlyphRef glyph, int pixelSize) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(glyph.face) & 0xFFu) << 56) |
           (static_cast<uint64_t>(static_cast<uint32_t>(pixelSize) & 0xFFFFu) << 40) |
           static_cast<uint64_t>(glyph.index);
}

OverlayRect GlyphAtlas::WhiteUv() const {
    const float w = static_cast<float>(texture_.width), h = static_cast<float>(texture_.height);
    return {1.0f / w, 1.0f / h, 2.0f / w, 2.0f / h};
}

OverlayRect GlyphAtlas::Uv(const AtlasGlyph& glyph) const {
    const float w = static_cast<float>(texture_.width), h = static_cast<float>(texture_.height);
    return {static_cast<float>(glyph.x) / w, static_cast<float>(glyph.y) / h,
            static_cast<float>(glyph.width) / w, static_cast<float>(glyph.height) / h};
}

bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
    const int w = width + kPadding, h = height + kPadding;
    // The lowest shelf it fits, wasting at most a third of the shelf's height.
    for (Shelf& shelf : shelves_) {
        if (h <= shelf.height && h * 3 >= shelf.height * 2 && shelf.x + w <= texture_.width) {
            x = shelf.x, y = shelf.y;
            shelf.x += w;
            return true;
        }
    }
    const Shelf& last = shelves_.back();
    const int top = last.y + last.height;
    if (top + h > texture_.height || w > texture_.width)
        return false;
    shelves_.push_back({top, h, w});
    x = 0, y = top;
    return true;
}

bool GlyphAtlas::Grow() {
    if (texture_.width >= maxSize_ && texture_.height >= maxSize_)
        return false;
    const int oldWidth = texture_.width, oldHeight = texture_.height;
    // Taller first: the shelves above stay where they are and the new rows are all free.
    const int newHeight = std::min(maxSize_, oldHeight * 2);
    const int newWidth = newHeight == oldHeight ? std::min(maxSize_, oldWidth * 2) : oldWidth;
    std::vector<uint8_t> pixels(static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight), 0);
    for (int y = 0; y < oldHeight; ++y)
        std::memcpy(pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(newWidth),
                    texture_.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(oldWidth),
                    static_cast<size_t>(oldWidth));
    texture_.pixels = std::move(pixels);
    texture_.width = newWidth;
    texture_.height = newHeight;
    // Glyphs keep their texels; texture coordinates are made from the size at each draw.
    ++texture_.version;
    return true;
}

const AtlasGlyph& GlyphAtlas::Get(GlyphRef glyph, int pixelSize) {
    const uint64_t key = Key(glyph, pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end())
        return it->second;
    AtlasGlyph entry;
    fonts_.Render(glyph, pixelSize, scratch_);
    entry.width = scratch_.width;
    entry.height = scratch_.height;
    entry.left = scratch_.left;
    entry.top = scratch_.top;
    entry.advance = scratch_.advance;
    if (entry.width > 0 && entry.height > 0) {
        int x = 0, y = 0;
        while (!Place(entry.width, entry.height, x, y)) {
            if (!Grow()) {
                // Full at the largest size: start over with what the screen needs now.
                Reset(texture_.width, texture_.height);
                generation_ = NextGeneration();
                if (!Place(entry.width, entry.height, x, y)) {
                    entry.width = entry.height = 0;  // larger than the whole atlas: drawn as nothing
                    break;
                }
            }
        }
        entry.x = x, entry.y = y;
        for (int row = 0; row < entry.height; ++row)
            std::memcpy(
                texture_.pixels.data() + static_cast<size_t>(y + row) * static_cast<size_t>(texture_.width) +
                    static_cast<size_t>(x),
                scratch_.coverage.data() + static_cast<size_t>(row) * static_cast<size_t>(scratch_.width),
                static_cast<size_t>(entry.width));
        ++texture_.version;
    }
    return glyphs_.emplace(key, entry).first->second;
}

}  // namespace host
