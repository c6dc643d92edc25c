#include "ui/menu_widget_binding.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "host/ui/ui_canvas.h"
#include "host/ui/ui_fixture.h"
#include "host/ui/ui_image.h"
#include "host/ui/ui_rect.h"
#include "host/ui/ui_slider.h"
#include "host/ui/ui_system.h"
#include "host/ui/ui_text.h"
#include "host/ui/ui_toggle.h"
#include "menu_rig.h"
#include "ui/ui_checkbox.h"
#include "ui/ui_menu_actions.h"
#include "ui/ui_slider_menu.h"

namespace annelid::testing {
namespace {

using host::KeyCode;
using host::Vec2;

// A menu drawn by the widget library: a canvas over the screen, the panel
// stretched over it, a 480x550 frame in the middle and rows of 440x50 from its
// top, each row an image with the drawn part of its kind as a child.
class DrawnMenu {
public:
    explicit DrawnMenu(Vec2 screen) : screen_(screen), rig(screen), ui(*SharedFonts::Get().fonts) {
        host::GameObject& canvas = rig.scene.NewObject("canvas");
        canvas.AddComponent<host::UiCanvas>();
        rig.scene.NewObject("binding").AddComponent<MenuWidgetBinding>();
        rig.menuParent = &canvas.transform();
        menu = &rig.AddMenu("main");
        menu->gameObject().AddComponent<host::UiRect>().Stretch(0.0f, 0.0f, 0.0f, 0.0f);
        menu->gameObject().AddComponent<host::UiImage>();
        host::GameObject& frame = menu->transform().GetChild(0)->gameObject();
        frame.AddComponent<host::UiRect>().size = {480.0f, 550.0f};
        frame.AddComponent<host::UiImage>();

        play = &Row<UIMenuAction>("play");
        box = &Row<UICheckbox>("fullscreen");
        box->toggle = &Part<MenuToggle, host::UiToggle>(*box, "toggle", {200.0f, 0.0f}, {40.0f, 40.0f});
        volume = &Row<UISliderMenu>("volume");
        volume->slider =
            &Part<MenuSlider, host::UiSlider>(*volume, "slider", {-60.0f, 0.0f}, {300.0f, 40.0f});
        volume->textValue = &Part<MenuText, host::UiText>(*volume, "value", {170.0f, 0.0f}, {80.0f, 40.0f});
        Run(1);
        rig.Open(*menu);
        Run(2);
    }

    // A frame as the game has it: the scene's step, then the pointer and the drawing.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            rig.scene.Step(MenuRig::kFrame);
            ui.FeedInput(rig.service.state(), static_cast<int>(screen_.y));
            ui.Build(rig.scene, static_cast<int>(screen_.x), static_cast<int>(screen_.y));
        }
    }
    // The centre of a drawn widget, in the input's pixels (from the bottom-left).
    Vec2 Centre(const host::Component& c) const {
        const host::UiBox& b = c.gameObject().GetComponent<host::UiWidget>()->Box();
        return {b.x + b.width * 0.5f, screen_.y - (b.y + b.height * 0.5f)};
    }
    void Click(Vec2 at) {
        rig.script.Next().MoveMouseTo(at);
        rig.script.At(1).PressMouseButton(host::kMousePrimary);
        rig.script.At(2).ReleaseMouseButton(host::kMousePrimary);
        Run(4);
    }

    Vec2 screen_;
    MenuRig rig;
    host::UiSystem ui;
    MenuUI* menu = nullptr;
    UIMenuAction* play = nullptr;
    UICheckbox* box = nullptr;
    UISliderMenu* volume = nullptr;

private:
    template <class T>
    T& Row(const std::string& name) {
        const int i = menu->optionList->ChildCount();
        T& row = rig.AddRow<T>(*menu, name);
        host::GameObject& object = row.gameObject();
        object.AddComponent<host::UiRect>().Anchor({0.5f, 0.0f}, {0.0f, 20.0f + 60.0f * i}, {440.0f, 50.0f});
        object.AddComponent<host::UiImage>();
        return row;
    }
    template <class Model, class Drawn>
    Model& Part(host::Component& row, const std::string& name, Vec2 offset, Vec2 size) {
        host::GameObject& part = rig.scene.NewObject(name, &row.transform());
        part.AddComponent<host::UiRect>().Anchor({0.5f, 0.5f}, offset, size);
        part.AddComponent<Drawn>();
        return part.AddComponent<Model>();
    }
};

TEST(MenuWidgetBinding, ThePointerPicksTheRowDrawnUnderItOnEveryScreenShape) {
    for (Vec2 screen : {Vec2(1280.0f, 720.0f), Vec2(1024.0f, 768.0f), Vec2(720.0f, 1280.0f)}) {
        SCOPED_TRACE(::testing::Message() << screen.x << "x" << screen.y);
        DrawnMenu drawn(screen);
        ASSERT_EQ(drawn.menu->GetOptions().size(), 3u);
        for (int row : {2, 0, 1}) {
            drawn.rig.script.Next().MoveMouseTo(drawn.Centre(*drawn.menu->GetOptions()[size_t(row)]));
            drawn.Run(2);
            EXPECT_EQ(drawn.menu->selected, row);
        }
        const host::UiBox& b = drawn.play->gameObject().GetComponent<host::UiWidget>()->Box();
        const MenuHitArea& area = *drawn.play->gameObject().GetComponent<MenuHitArea>();
        EXPECT_EQ(area.min, Vec2(b.x, screen.y - b.y - b.height));
        EXPECT_EQ(area.max, Vec2(b.x + b.width, screen.y - b.y));
    }
}

TEST(MenuWidgetBinding, TheDrawnWidgetsShowTheMenusStateAndTheFade) {
    DrawnMenu drawn({1280.0f, 720.0f});
    drawn.Run(10);
    EXPECT_FLOAT_EQ(drawn.menu->gameObject().GetComponent<host::UiImage>()->color.a, 0.7f);
    drawn.volume->SetValue(0.5f);
    drawn.box->UpdateValues(true);
    drawn.Run(1);
    const auto& text = *drawn.volume->textValue->gameObject().GetComponent<host::UiText>();
    EXPECT_EQ(text.Text(), "0.50");
    EXPECT_FLOAT_EQ(drawn.volume->slider->gameObject().GetComponent<host::UiSlider>()->Value(), 0.5f);
    EXPECT_TRUE(drawn.box->toggle->gameObject().GetComponent<host::UiToggle>()->IsOn());
    EXPECT_EQ(drawn.menu->transform().GetChild(0)->LocalScale(), host::Vec3(1.0f));
}

TEST(MenuWidgetBinding, DraggingTheDrawnSliderChangesTheMenusValue) {
    DrawnMenu drawn({1280.0f, 720.0f});
    std::vector<float> reported;
    drawn.volume->OnValueUpdate = [&](float v) { reported.push_back(v); };
    const host::UiBox& b = drawn.volume->slider->gameObject().GetComponent<host::UiSlider>()->Box();
    const Vec2 at{b.x + b.width * 0.75f, 720.0f - (b.y + b.height * 0.5f)};
    drawn.rig.script.Next().MoveMouseTo(at);
    drawn.rig.script.At(1).PressMouseButton(host::kMousePrimary);
    drawn.rig.script.At(2).ReleaseMouseButton(host::kMousePrimary);
    drawn.Run(4);
    EXPECT_NEAR(drawn.volume->Value(), 0.75f, 1e-4f);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(drawn.volume->textValue->Text(), "0.75");
    EXPECT_EQ(drawn.menu->selected, 2);
}

TEST(MenuWidgetBinding, AClickOnACheckboxRowFlipsItOnceEvenOnTheDrawnToggle) {
    DrawnMenu drawn({1280.0f, 720.0f});
    drawn.Click(drawn.Centre(*drawn.box->toggle));
    EXPECT_TRUE(drawn.box->Value());
    drawn.Click(drawn.Centre(*drawn.box));
    EXPECT_FALSE(drawn.box->Value());
    EXPECT_FALSE(drawn.box->toggle->gameObject().GetComponent<host::UiToggle>()->IsOn());
}

}  // namespace
}  // namespace annelid::testing
