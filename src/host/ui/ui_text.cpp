#include "host/ui/ui_text.h"

#include <algorithm>
#include <cmath>

namespace host {

void UiText::SetText(std::string_view text) {
    if (text == text_)
        return;
    text_.assign(text);
    dirty_ = true;
}

void UiText::Draw(UiPainter& painter) {
    const UiBox& b = Box();
    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * b.scaleY)));
    const float width = wrap ? b.width : 0.0f;
    GlyphAtlas& atlas = painter.Atlas();
    if (dirty_ || pixelSize != laidPixelSize_ || width != laidWidth_ ||
        layout_.AtlasGeneration() != atlas.Generation()) {
        TextStyle style;
        style.pixelSize = pixelSize;
        style.maxWidth = width;
        style.align = align;
        layout_.Build(atlas, text_, style);
        dirty_ = false;
        laidPixelSize_ = pixelSize;
        laidWidth_ = width;
    }
    Vec2 origin(b.x, b.y);
    if (align == TextAlign::Center)
        origin.x += (b.width - layout_.Width()) * 0.5f;
    else if (align == TextAlign::Right)
        origin.x += b.width - layout_.Width();
    if (verticalAlign == TextVerticalAlign::Middle)
        origin.y += (b.height - layout_.Height()) * 0.5f;
    else if (verticalAlign == TextVerticalAlign::Bottom)
        origin.y += b.height - layout_.Height();
    painter.Text(layout_, origin, color);
}

}  // namespace host
