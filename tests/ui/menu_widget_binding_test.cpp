#include "ui/menu_widget_binding.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "drawn_menu.h"

namespace annelid::testing {
namespace {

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
