#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "allocation_counter.h"
#include "host/core/scene.h"
#include "host/ui/font_library.h"
#include "host/ui/ui_button.h"
#include "host/ui/ui_canvas.h"
#include "host/ui/ui_hold_button.h"
#include "host/ui/ui_image.h"
#include "host/ui/ui_rect.h"
#include "host/ui/ui_slider.h"
#include "host/ui/ui_system.h"
#include "host/ui/ui_text.h"
#include "host/ui/ui_toggle.h"

namespace {

using namespace host;

FontLibrary& Fonts() {
    static std::unique_ptr<FontLibrary> fonts = [] {
        LoadErrors errors;
        auto opened = FontLibrary::OpenDefault(errors);
        if (!opened) {
            std::fprintf(stderr, "%s", errors.ToString().c_str());
            std::abort();
        }
        return opened;
    }();
    return *fonts;
}

template <class W>
W& Add(Scene& scene, Transform& parent, const char* name, Vec2 anchor, Vec2 offset, Vec2 size) {
    GameObject& object = scene.NewObject(name, &parent);
    object.AddComponent<UiRect>().Anchor(anchor, offset, size);
    return object.AddComponent<W>();
}

UiText& Label(Scene& scene, Transform& parent, const std::string& text, float fontSize, TextAlign align) {
    GameObject& object = scene.NewObject("Label", &parent);
    object.AddComponent<UiRect>().Stretch(12.0f, 0.0f, 12.0f, 0.0f);
    UiText& label = object.AddComponent<UiText>();
    label.fontSize = fontSize;
    label.align = align;
    label.SetText(text);
    return label;
}

// An options menu: a dimmed overlay, a framed panel with a title, ten rows
// (a button with its label, and a toggle, a slider or a value beside it), a
// back button, and two on-screen hold buttons in the corners.
void BuildMenu(Scene& scene) {
    GameObject& root = scene.NewObject("Canvas");
    root.AddComponent<UiCanvas>();
    Transform& canvas = root.transform();
    UiImage& overlay = Add<UiImage>(scene, canvas, "Overlay", {0.5f, 0.5f}, {0, 0}, {0, 0});
    overlay.gameObject().GetComponent<UiRect>()->Stretch(0, 0, 0, 0);
    overlay.color = Color{0, 0, 0, 0.7f};
    UiImage& panel = Add<UiImage>(scene, canvas, "Panel", {0.5f, 0.5f}, {0, 0}, {720, 640});
    panel.color = Color{0.1f, 0.12f, 0.2f, 0.95f};
    panel.outlineColor = Color{0.9f, 0.9f, 1.0f, 1.0f};
    panel.outlineWidth = 2.0f;
    GameObject& title = scene.NewObject("Title", &panel.transform());
    title.AddComponent<UiRect>().Anchor({0.5f, 0.0f}, {0, 16}, {680, 56});
    UiText& titleText = title.AddComponent<UiText>();
    titleText.fontSize = 40.0f;
    titleText.align = TextAlign::Center;
    titleText.SetText("Options — Настройки — 设置");
    const char* rows[] = {"Music volume",      "Sound effects", "Громкость",
                          "Показывать курсор", "显示光标",      "Camera follows the worm",
                          "Vertical sync",     "Anti-aliasing", "Language / Язык / 语言",
                          "Key bindings"};
    for (int i = 0; i < 10; ++i) {
        const float y = 88.0f + 46.0f * static_cast<float>(i);
        UiButton& row = Add<UiButton>(scene, panel.transform(), "Row", {0.0f, 0.0f}, {20, y}, {440, 40});
        row.color = Color{0.2f, 0.24f, 0.35f, 1.0f};
        Label(scene, row.transform(), rows[i], 24.0f, TextAlign::Left);
        if (i % 3 == 0) {
            Add<UiToggle>(scene, panel.transform(), "Toggle", {1.0f, 0.0f}, {-30, y + 4}, {32, 32})
                .SetIsOn(i % 2 == 0);
        } else if (i % 3 == 1) {
            Add<UiSlider>(scene, panel.transform(), "Slider", {1.0f, 0.0f}, {-30, y + 8}, {200, 24})
                .SetValue(0.6f);
        } else {
            UiText& value = Add<UiText>(scene, panel.transform(), "Value", {1.0f, 0.0f}, {-30, y}, {200, 40});
            value.align = TextAlign::Right;
            value.SetText("1920 x 1080");
        }
    }
    UiButton& back = Add<UiButton>(scene, panel.transform(), "Back", {0.5f, 1.0f}, {0, -16}, {240, 48});
    Label(scene, back.transform(), "Back", 28.0f, TextAlign::Center);
    Add<UiHoldButton>(scene, canvas, "Undo", {0.0f, 1.0f}, {24, -24}, {120, 120});
    Add<UiHoldButton>(scene, canvas, "Switch", {1.0f, 1.0f}, {-24, -24}, {120, 120});
}

// One frame of a menu already on screen: layout, drawing into the overlay list,
// and one pointer move across it. Counters: quads, allocations a frame.
void BM_MenuFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    Scene scene;
    BuildMenu(scene);
    UiSystem ui(Fonts());
    ui.Build(scene, width, height);  // the first frame fills the atlas
    ui.PointerMove(kMousePointer, Vec2(width * 0.5f, height * 0.5f));
    float x = 0.0f;
    const long long before = HeapAllocations();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ui.Build(scene, width, height).QuadCount());
        x = x > width ? 0.0f : x + 7.0f;
        ui.PointerMove(kMousePointer, Vec2(x, height * 0.5f));
    }
    state.counters["quads"] = static_cast<double>(ui.Overlay().QuadCount());
    state.counters["allocs/frame"] =
        static_cast<double>(HeapAllocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MenuFrame)
    ->Args({1280, 720})
    ->Args({3840, 2160})
    ->Args({720, 1280})
    ->Unit(benchmark::kMicrosecond);

const char* kParagraphs[] = {
    "The worm moves one cell per step and pushes blocks that stand in its way; bring every head onto its "
    "goal.",
    "Червяк движется на одну клетку за шаг и толкает блоки на пути; приведи каждую голову к её цели.",
    "虫子每一步移动一格，推动挡在路上的方块，把每一个头都带到目标上。按住按钮可以连续撤销。",
    "ワームを動かして、すべての頭をゴールへ運ぼう。한 번에 한 칸씩 움직입니다.",
};

// A line of as many different ideographs as fit the width: twelve of them are
// the worst case of a Chinese screen.
std::string DistinctIdeographs(int first, int count) {
    std::string text;
    for (int i = first; i < first + count; ++i) {
        const char32_t cp = 0x4E00 + static_cast<char32_t>(i) * 13;
        text += static_cast<char>(0xE0 | (cp >> 12));
        text += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return text;
}

// A full screen of wrapped text drawn the first time: a fresh atlas, so every
// glyph is rasterised and packed. Argument: 0 Latin and Cyrillic, 1 all four
// kinds of script, 2 a screen of ideographs none of which repeats.
void BM_FirstTextScreen(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    const bool cjk = kind != 0;
    const int width = static_cast<int>(state.range(1)), height = static_cast<int>(state.range(2));
    Scene scene;
    GameObject& root = scene.NewObject("Canvas");
    root.AddComponent<UiCanvas>();
    for (int i = 0; i < 12; ++i) {
        UiText& text =
            Add<UiText>(scene, root.transform(), "Text", {0.0f, 0.0f}, {20, 10 + 58.0f * i}, {1240, 56});
        text.fontSize = 22.0f;
        if (kind == 2)
            text.SetText(DistinctIdeographs(i * 56, 56));
        else
            text.SetText(std::string(kParagraphs[i % (cjk ? 4 : 2)]) + " " +
                         kParagraphs[(i + 1) % (cjk ? 4 : 2)]);
    }
    size_t glyphs = 0;
    for (auto _ : state) {
        UiSystem ui(Fonts());
        benchmark::DoNotOptimize(ui.Build(scene, width, height).QuadCount());
        glyphs = ui.Atlas().GlyphCount();
    }
    state.counters["glyphs"] = static_cast<double>(glyphs);
}
BENCHMARK(BM_FirstTextScreen)
    ->Args({0, 1280, 720})
    ->Args({1, 1280, 720})
    ->Args({1, 3840, 2160})
    ->Args({2, 1280, 720})
    ->Args({2, 3840, 2160})
    ->Unit(benchmark::kMillisecond);

}  // namespace
