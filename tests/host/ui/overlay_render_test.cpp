#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host/platform/window.h"
#include "host/render/gl/gl_overlay_renderer.h"
#include "host/render/gl/gl_renderer.h"
#include "host/render/gl/png_writer.h"
#include "host/render/light.h"
#include "host/render/render_components.h"
#include "host/render/scene_helpers.h"
#include "host/ui/ui_button.h"
#include "host/ui/ui_hold_button.h"
#include "host/ui/ui_image.h"
#include "host/ui/ui_slider.h"
#include "host/ui/ui_text.h"
#include "host/ui/ui_toggle.h"
#include "ui_fixture.h"

namespace annelid::testing {
namespace {

using namespace host;

const Color kBackground{0.1f, 0.15f, 0.3f, 1.0f};
const Color kPanel{0.15f, 0.55f, 0.25f, 1.0f};
const Color kInk{1.0f, 0.9f, 0.1f, 1.0f};
const Color kVeil{1.0f, 0.0f, 0.0f, 0.5f};

struct Rgb {
    int r, g, b;
};

struct ScreenCase {
    const char* name;
    int width, height;
    bool allowCore;
};

// A lit box under a camera, and over it a canvas with an opaque panel of
// wrapped text in three scripts and a half-transparent strip along the bottom.
class OverlayRenderTest : public UiSceneTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        const ScreenCase& s = GetParam();
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        WindowSettings settings;
        settings.width = s.width;
        settings.height = s.height;
        settings.visible = false;
        settings.vsync = false;
        settings.msaa = 4;
        settings.allowCore = s.allowCore;
        std::string error;
        window = Window::Open(settings, error);
        if (!window)
            GTEST_SKIP() << "no GL context here: " << error;
        renderer = GLRenderer::Create(error);
        ASSERT_NE(renderer, nullptr) << error;
        overlayRenderer = GLOverlayRenderer::Create(error);
        ASSERT_NE(overlayRenderer, nullptr) << error;

        auto material = std::make_shared<Material>();
        AddBox(scene, "Box", Vec3(0.0f), material, Color{1, 1, 1, 1})
            .gameObject()
            .transform()
            .SetLocalScale(Vec3(1.5f));
        AddCamera(scene, "Camera", Vec3(0, 1.5f, -5), Vec3(0.0f)).backgroundColor = kBackground;
        scene.NewObject("Sun").AddComponent<Light>();
        scene.FindByName("Sun")->transform().SetRotation(Euler(60, 20, 0));

        panel = &Add<UiImage>("Panel");
        panel->color = kPanel;
        RectOf(*panel).Anchor({0.0f, 0.0f}, {30.0f, 30.0f}, {420.0f, 180.0f});
        text = &Add<UiText>("Text", &panel->gameObject());
        text->color = kInk;
        text->fontSize = 28.0f;
        text->verticalAlign = TextVerticalAlign::Top;
        RectOf(*text).Stretch(16.0f, 16.0f, 16.0f, 16.0f);
        text->SetText("Move the worm. Двигай червяка. 移动虫子到目标。");
        veil = &Add<UiImage>("Veil");
        veil->color = kVeil;
        RectOf(*veil).Stretch(0.0f, 0.0f, 0.0f, 0.0f);
        RectOf(*veil).anchorMin.y = 1.0f;
        RectOf(*veil).pivot.y = 1.0f;
        RectOf(*veil).size.y = 40.0f;
    }

    void Draw() {
        const uint32_t fbo = window->BeginFrame();
        const RenderTarget target{window->Width(), window->Height(), fbo};
        renderer->Render(scene, target);
        overlayRenderer->DrawOverlay(ui->Build(scene, target.width, target.height), target);
        window->Resolve();
        pixels = window->ReadPixels();
    }

    Rgb At(int x, int y) const {
        const size_t i =
            (static_cast<size_t>(y) * static_cast<size_t>(window->Width()) + static_cast<size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    static bool Near(Rgb p, Color c, int tolerance = 3) {
        return std::abs(p.r - static_cast<int>(c.r * 255 + 0.5f)) <= tolerance &&
               std::abs(p.g - static_cast<int>(c.g * 255 + 0.5f)) <= tolerance &&
               std::abs(p.b - static_cast<int>(c.b * 255 + 0.5f)) <= tolerance;
    }
    static bool IsInk(Rgb p) { return p.r > 180 && p.g > 160 && p.b < 110; }

    // The share of pixels in [x0, x1) x [y0, y1) that pass.
    template <class F>
    double Share(int x0, int y0, int x1, int y1, F&& pass) const {
        size_t count = 0, hits = 0;
        for (int y = std::max(0, y0); y < std::min(y1, window->Height()); ++y) {
            for (int x = std::max(0, x0); x < std::min(x1, window->Width()); ++x) {
                ++count;
                if (pass(At(x, y)))
                    ++hits;
            }
        }
        return count ? static_cast<double>(hits) / static_cast<double>(count) : 0.0;
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<GLRenderer> renderer;
    std::unique_ptr<GLOverlayRenderer> overlayRenderer;
    UiImage* panel = nullptr;
    UiText* text = nullptr;
    UiImage* veil = nullptr;
    std::vector<uint8_t> pixels;
};

TEST_P(OverlayRenderTest, APanelOfTextIsDrawnOverThePicture) {
    Draw();
    const std::string file = std::string("ui_overlay_") + GetParam().name + ".png";
    std::string error;
    EXPECT_TRUE(WritePng(file, window->Width(), window->Height(), pixels, error)) << error;
    EXPECT_EQ(overlayRenderer->LastDrawCalls(), 1);

    const UiBox p = panel->Box();
    const int px0 = static_cast<int>(p.x), py0 = static_cast<int>(p.y);
    const int px1 = static_cast<int>(p.x + p.width), py1 = static_cast<int>(p.y + p.height);
    // The panel is its own colour where no text is: most of it, not all.
    const double panelShare = Share(px0, py0, px1, py1, [](Rgb c) { return Near(c, kPanel); });
    EXPECT_GT(panelShare, 0.6);
    EXPECT_LT(panelShare, 0.97);
    // The panel colour is nowhere else.
    const int W = window->Width(), H = window->Height();
    EXPECT_EQ(Share(px1 + 1, 0, W, H, [](Rgb c) { return Near(c, kPanel); }), 0.0);

    // Every glyph has ink inside its own rectangle; no ink is outside the text's block.
    ASSERT_GE(text->Layout().LineCount(), 2) << "the text wraps in its panel";
    const UiBox t = text->Box();
    const float ox = std::round(t.x + 0.0f), oy = std::round(t.y);
    int inkedGlyphs = 0, glyphs = 0;
    for (const PlacedGlyph& g : text->Layout().Glyphs()) {
        ASSERT_FALSE(g.missing);
        if (g.glyph.width * g.glyph.height < 40)
            continue;  // a comma or a full stop may be too faint to pass
        ++glyphs;
        const int gx = static_cast<int>(ox + g.x), gy = static_cast<int>(oy + g.y);
        if (Share(gx, gy, gx + g.glyph.width, gy + g.glyph.height, IsInk) > 0.0)
            ++inkedGlyphs;
    }
    EXPECT_GT(glyphs, 20);
    EXPECT_EQ(inkedGlyphs, glyphs);
    EXPECT_GT(Share(px0, py0, px1, py1, IsInk), 0.03);
    EXPECT_EQ(Share(px1 + 1, 0, W, H, IsInk), 0.0);
    EXPECT_EQ(Share(0, py1 + 1, W, H, IsInk), 0.0);

    // The picture shows around the panel: background, and the lit box in the middle.
    EXPECT_GT(Share(0, py1 + 10, W, H - 50, [](Rgb c) { return Near(c, kBackground, 2); }), 0.3);
    const Rgb middle = At(W / 2, H / 2);
    EXPECT_FALSE(Near(middle, kBackground, 10));
    // The strip is blended half and half with the background under it.
    const Rgb strip = At(5, H - 5);
    EXPECT_NEAR(strip.r, (255 + static_cast<int>(kBackground.r * 255)) / 2, 4);
    EXPECT_NEAR(strip.g, static_cast<int>(kBackground.g * 255) / 2, 4);
    EXPECT_NEAR(strip.b, static_cast<int>(kBackground.b * 255) / 2, 4);
}

TEST_P(OverlayRenderTest, ANewGlyphAfterTheFirstFrameReachesTheTexture) {
    Draw();
    text->SetText("Ёж 鼠 Zz");  // glyphs the atlas has not seen: it uploads again
    Draw();
    const UiBox t = text->Box();
    int inked = 0;
    for (const PlacedGlyph& g : text->Layout().Glyphs()) {
        const int gx = static_cast<int>(std::round(t.x) + g.x), gy = static_cast<int>(std::round(t.y) + g.y);
        if (Share(gx, gy, gx + g.glyph.width, gy + g.glyph.height, IsInk) > 0.0)
            ++inked;
    }
    EXPECT_EQ(inked, static_cast<int>(text->Layout().Glyphs().size()));
}

TEST_P(OverlayRenderTest, MenuWidgetsKeepTheirCornersAndTheirState) {
    panel->gameObject().SetActive(false);
    veil->gameObject().SetActive(false);
    UiImage& menu = Add<UiImage>("Menu");
    menu.color = Color{0.08f, 0.1f, 0.18f, 0.92f};
    menu.outlineColor = Color{0.9f, 0.9f, 1.0f, 1.0f};
    menu.outlineWidth = 2.0f;
    RectOf(menu).Anchor({0.5f, 0.5f}, {0.0f, 0.0f}, {520.0f, 300.0f});
    UiText& title = Add<UiText>("Title", &menu.gameObject());
    RectOf(title).Anchor({0.5f, 0.0f}, {0.0f, 12.0f}, {480.0f, 48.0f});
    title.fontSize = 36.0f;
    title.align = TextAlign::Center;
    title.SetText("Options · Настройки · 设置");
    const char* names[] = {"Sound", "Язык", "音乐"};
    UiToggle* toggle = nullptr;
    UiSlider* slider = nullptr;
    for (int i = 0; i < 3; ++i) {
        const float y = 80.0f + 64.0f * static_cast<float>(i);
        UiButton& row = Add<UiButton>("Row", &menu.gameObject());
        row.color = Color{0.2f, 0.25f, 0.4f, 1.0f};
        RectOf(row).Anchor({0.0f, 0.0f}, {20.0f, y}, {250.0f, 52.0f});
        UiText& label = Add<UiText>("Label", &row.gameObject());
        RectOf(label).Stretch(14.0f, 0.0f, 14.0f, 0.0f);
        label.SetText(names[i]);
        if (i == 0) {
            toggle = &Add<UiToggle>("Toggle", &menu.gameObject());
            toggle->color = Color{0.1f, 0.1f, 0.1f, 1.0f};
            RectOf(*toggle).Anchor({1.0f, 0.0f}, {-24.0f, y + 6.0f}, {40.0f, 40.0f});
            toggle->SetIsOn(true);
        } else {
            slider = &Add<UiSlider>("Slider", &menu.gameObject());
            slider->color = Color{0.3f, 0.3f, 0.35f, 1.0f};
            RectOf(*slider).Anchor({1.0f, 0.0f}, {-24.0f, y + 14.0f}, {200.0f, 24.0f});
            slider->SetValue(0.25f * static_cast<float>(i));
        }
    }
    UiHoldButton& hold = Add<UiHoldButton>("Undo");
    hold.color = Color{0.2f, 0.2f, 0.25f, 0.8f};
    RectOf(hold).Anchor({1.0f, 1.0f}, {-24.0f, -24.0f}, {110.0f, 110.0f});
    UiText& holdLabel = Add<UiText>("UndoLabel", &hold.gameObject());
    RectOf(holdLabel).Stretch(0, 0, 0, 0);
    holdLabel.align = TextAlign::Center;
    holdLabel.SetText("Undo");
    ui->PointerDown(4, Vec2(0.0f));  // not on it: drawn first unheld
    Draw();
    ui->PointerDown(5, Vec2(hold.Box().x + 10.0f, hold.Box().y + 10.0f));
    Draw();
    std::string error;
    EXPECT_TRUE(WritePng(std::string("ui_menu_") + GetParam().name + ".png", window->Width(),
                         window->Height(), pixels, error))
        << error;

    const int W = window->Width(), H = window->Height();
    const float k = canvas->ScaleFor(W, H);
    // The held button is in its colour, 24 units in from the bottom-right corner on every screen.
    const Rgb heldPixel =
        At(static_cast<int>(W - (24.0f + 100.0f) * k), static_cast<int>(H - (24.0f + 100.0f) * k));
    EXPECT_TRUE(Near(heldPixel, hold.heldColor, 12))
        << heldPixel.r << " " << heldPixel.g << " " << heldPixel.b;
    EXPECT_TRUE(Near(At(W - 2, H - 2), kBackground, 2));
    // The toggle shows its check; the slider its fill up to its value.
    const UiBox t = toggle->Box();
    EXPECT_TRUE(Near(At(static_cast<int>(t.x + t.width / 2), static_cast<int>(t.y + t.height / 2)),
                     toggle->checkColor));
    const UiBox s = slider->Box();
    const int sy = static_cast<int>(s.y + s.height / 2);
    EXPECT_TRUE(Near(At(static_cast<int>(s.x + s.width * 0.25f), sy), slider->fillColor));
    EXPECT_TRUE(Near(At(static_cast<int>(s.x + s.width * 0.9f), sy), slider->color));
    // The title is centred in the menu: about as much ink left of the middle as right of it.
    const UiBox tb = title.Box();
    const double left =
        Share(static_cast<int>(tb.x), static_cast<int>(tb.y), static_cast<int>(tb.x + tb.width / 2),
              static_cast<int>(tb.y + tb.height), [](Rgb c) { return c.r > 200 && c.g > 200; });
    const double right = Share(static_cast<int>(tb.x + tb.width / 2), static_cast<int>(tb.y),
                               static_cast<int>(tb.x + tb.width), static_cast<int>(tb.y + tb.height),
                               [](Rgb c) { return c.r > 200 && c.g > 200; });
    EXPECT_GT(left, 0.02);
    EXPECT_NEAR(left / right, 1.0, 0.35);
}

const ScreenCase kScreens[] = {
    {"1280x720", 1280, 720, true},
    {"720x1280", 720, 1280, true},
    {"1024x768_gles", 1024, 768, false},
};

INSTANTIATE_TEST_SUITE_P(Screens, OverlayRenderTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace annelid::testing
