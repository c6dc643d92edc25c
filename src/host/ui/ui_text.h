#pragma once

#include <string>
#include <string_view>

#include "host/ui/text_layout.h"
#include "host/ui/ui_widget.h"

namespace host {

enum class TextVerticalAlign { Top, Middle, Bottom };

// A label: UTF-8 text in the widget's box, `fontSize` in reference units (so
// it grows with the canvas scale and is rasterised at the pixel size it is
// shown at), wrapped to the box's width when `wrap` is on. The layout is kept
// and made again only when the text, the size, the width or the atlas changes.
class UiText : public UiWidget {
public:
    UiText() { raycastTarget = false; }

    float fontSize = 24.0f;
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    bool wrap = true;

    const std::string& Text() const { return text_; }
    void SetText(std::string_view text);
    const TextLayout& Layout() const { return layout_; }

    void Draw(UiPainter& painter) override;

private:
    std::string text_;
    TextLayout layout_;
    bool dirty_ = true;
    int laidPixelSize_ = 0;
    float laidWidth_ = -1.0f;
};

}  // namespace host
