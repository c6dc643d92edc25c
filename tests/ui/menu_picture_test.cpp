#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "drawn_menu.h"
#include "host/platform/window.h"
#include "host/render/gl/gl_overlay_renderer.h"
#include "host/render/gl/gl_renderer.h"
#include "host/render/gl/png_writer.h"
#include "host/render/scene_helpers.h"

namespace annelid::testing {
namespace {

struct Screen {
    const char* name;
    int width, height;
};

// The drawn menu over an empty picture, as the player sees it, written to
// menu_<screen>.png beside the test program.
class MenuPicture : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        const Screen& s = GetParam();
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        host::WindowSettings settings;
        settings.width = s.width;
        settings.height = s.height;
        settings.visible = false;
        settings.vsync = false;
        std::string error;
        window = host::Window::Open(settings, error);
        if (!window)
            GTEST_SKIP() << "no GL context here: " << error;
        renderer = host::GLRenderer::Create(error);
        ASSERT_NE(renderer, nullptr) << error;
        overlay = host::GLOverlayRenderer::Create(error);
        ASSERT_NE(overlay, nullptr) << error;
        drawn = std::make_unique<DrawnMenu>(Vec2(float(s.width), float(s.height)));
        AddCamera(drawn->rig.scene, "Camera", host::Vec3(0, 1, -5), host::Vec3(0.0f)).backgroundColor = kSky;
    }

    void Draw() {
        const uint32_t fbo = window->BeginFrame();
        const host::RenderTarget target{window->Width(), window->Height(), fbo};
        renderer->Render(drawn->rig.scene, target);
        overlay->DrawOverlay(drawn->ui.Build(drawn->rig.scene, target.width, target.height), target);
        window->Resolve();
        pixels = window->ReadPixels();
    }
    // The colour at a point given in the input's pixels (from the bottom-left).
    host::Color At(Vec2 p) const {
        const int x = static_cast<int>(p.x);
        const int y = window->Height() - 1 - static_cast<int>(p.y);
        const size_t i =
            (static_cast<size_t>(y) * static_cast<size_t>(window->Width()) + static_cast<size_t>(x)) * 4;
        return {pixels[i] / 255.0f, pixels[i + 1] / 255.0f, pixels[i + 2] / 255.0f, 1.0f};
    }
    // A point inside a row, right of its label and left of its drawn parts.
    Vec2 InRow(const host::Component& row) const {
        const host::UiBox& b = row.gameObject().GetComponent<host::UiWidget>()->Box();
        return {b.x + b.width * 0.3f, float(window->Height()) - (b.y + 3.0f)};
    }
    static void ExpectNear(host::Color actual, host::Color expected) {
        EXPECT_NEAR(actual.r, expected.r, 0.02f);
        EXPECT_NEAR(actual.g, expected.g, 0.02f);
        EXPECT_NEAR(actual.b, expected.b, 0.02f);
    }

    static constexpr host::Color kSky{0.3f, 0.5f, 0.6f, 1.0f};
    std::unique_ptr<host::Window> window;
    std::unique_ptr<host::GLRenderer> renderer;
    std::unique_ptr<host::GLOverlayRenderer> overlay;
    std::unique_ptr<DrawnMenu> drawn;
    std::vector<uint8_t> pixels;
};

TEST_P(MenuPicture, TheOpenMenuShowsItsRowsWithTheSelectedOneLit) {
    drawn->rig.Tap(host::KeyCode::DownArrow);
    drawn->volume->SetValue(0.35f);
    drawn->box->UpdateValues(true);
    drawn->Run(12);
    Draw();
    std::string error;
    const std::string file = std::string("menu_") + GetParam().name + ".png";
    EXPECT_TRUE(host::WritePng(file, window->Width(), window->Height(), pixels, error)) << error;
    ExpectNear(At(InRow(*drawn->box)), DrawnMenu::kSelected);
    ExpectNear(At(InRow(*drawn->play)), DrawnMenu::kRow);
    // The overlay darkens the picture by 0.7 outside the frame.
    const host::Color outside = At({2.0f, 2.0f});
    ExpectNear(outside, {kSky.r * 0.3f, kSky.g * 0.3f, kSky.b * 0.3f, 1.0f});
}

const Screen kScreens[] = {{"1280x720", 1280, 720}, {"1024x768", 1024, 768}, {"720x1280", 720, 1280}};
INSTANTIATE_TEST_SUITE_P(Screens, MenuPicture, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 c = c == 'x' ? '_' : c;
                             return name;
                         });

}  // namespace
}  // namespace annelid::testing
