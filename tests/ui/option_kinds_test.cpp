#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu_rig.h"
#include "ui/ui_checkbox.h"
#include "ui/ui_keybind_menu.h"
#include "ui/ui_menu_actions.h"
#include "ui/ui_slider_menu.h"
#include "ui/ui_slider_options_menu.h"

namespace annelid::testing {
namespace {

using host::KeyCode;

template <class W>
W& Widget(host::Component& row, const std::string& name) {
    return row.scene().NewObject(name, &row.transform()).AddComponent<W>();
}

TEST(UICheckbox, SelectFlipsItAndEveryChangeOfTheToggleIsReportedOnce) {
    MenuRig rig;
    MenuUI& menu = rig.AddMenu("options");
    UICheckbox& box = rig.AddRow<UICheckbox>(menu, "fullscreen");
    box.toggle = &Widget<MenuToggle>(box, "toggle");
    std::vector<bool> reported;
    box.onValueChanged.Add(nullptr, [&](bool v) { reported.push_back(v); });
    rig.Run(1);
    rig.Open(menu);
    rig.Tap(KeyCode::Return);
    EXPECT_TRUE(box.Value());
    EXPECT_TRUE(box.toggle->IsOn());
    rig.Tap(KeyCode::Return);
    EXPECT_FALSE(box.Value());
    box.UpdateValues(true);      // the controller's value differs: reported through the toggle
    box.UpdateValues(true);      // the same again: nothing
    box.toggle->SetIsOn(false);  // the player clicked the widget itself
    EXPECT_FALSE(box.Value());
    EXPECT_EQ(reported, (std::vector<bool>{true, false, true, false}));
}

TEST(UISliderMenu, HeldRightStepsAtOnceAfterTheDelayThenEveryQuarterOfItWithinItsRange) {
    struct Case {
        const char* name;
        InputMode mode;
        bool heldBeforeTheRowUpdates;
        std::vector<int> stepFrames;  // frames of the hold in which the value changes
    };
    // Frames are 1/64 s: the delay is 32 frames, its quarter 8.
    const Case cases[] = {
        {"on the map", InputMode::Alt, false, {0, 32, 40, 48}},
        {"in a level", InputMode::Normal, false, {0, 32, 40, 48}},
        // The menu opens at the first frame's fixed step, so the row updates in it.
        {"already held when the row first updates", InputMode::Alt, true, {31, 39, 47, 55}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuRig rig;
        GlobalInput::InputMode = c.mode;
        MenuUI& menu = rig.AddMenu("sound");
        UISliderMenu& volume = rig.AddRow<UISliderMenu>(menu, "volume");
        volume.slider = &Widget<MenuSlider>(volume, "slider");
        volume.textValue = &Widget<MenuText>(volume, "value");
        volume.minValue = 0.1f;
        volume.maxValue = 0.4f;
        std::vector<float> reported;
        volume.OnValueUpdate = [&](float v) { reported.push_back(v); };
        rig.Run(1);
        volume.SetValue(0.2f);
        reported.clear();
        if (c.heldBeforeTheRowUpdates) {
            rig.script.Next().PressKey(KeyCode::RightArrow);
            rig.selector->OpenUIMenu(menu);
        } else {
            rig.Open(menu);
            rig.script.Next().PressKey(KeyCode::RightArrow);
        }
        std::vector<int> changed;
        float last = volume.Value();
        for (int frame = 0; frame < 70; ++frame) {
            rig.Run(1);
            if (volume.Value() != last)
                changed.push_back(frame);
            last = volume.Value();
            EXPECT_LE(volume.Value(), 0.4f);
        }
        EXPECT_EQ(changed, c.stepFrames);
        ASSERT_EQ(reported.size(), 4u);
        EXPECT_FLOAT_EQ(reported[2], 0.35f);
        EXPECT_FLOAT_EQ(volume.Value(), 0.4f);
        EXPECT_EQ(volume.textValue->Text(), "0.40");
    }
}

TEST(UISliderMenu, LeftStopsAtTheMinimumAndADragOfTheWidgetIsShownAndReported) {
    MenuRig rig;
    MenuUI& menu = rig.AddMenu("sound");
    UISliderMenu& volume = rig.AddRow<UISliderMenu>(menu, "volume");
    volume.slider = &Widget<MenuSlider>(volume, "slider");
    volume.textValue = &Widget<MenuText>(volume, "value");
    std::vector<float> reported;
    volume.OnValueUpdate = [&](float v) { reported.push_back(v); };
    rig.Run(1);
    rig.Open(menu);
    volume.SetValue(0.05f);
    EXPECT_EQ(volume.textValue->Text(), "0.05");
    rig.Tap(KeyCode::LeftArrow);
    rig.Tap(KeyCode::LeftArrow);
    EXPECT_EQ(volume.Value(), 0.0f);
    volume.slider->SetValue(0.35f);  // the pointer dragged the handle
    EXPECT_EQ(volume.textValue->Text(), "0.35");
    EXPECT_EQ(reported, (std::vector<float>{0.05f, 0.0f, 0.35f}));
}

struct Carousel {
    explicit Carousel(MenuRig& rig)
        : menu(rig.AddMenu("display")), row(rig.AddRow<UISliderOptionsMenu>(menu, "quality")) {
        row.textValue = &Widget<MenuText>(row, "value");
        row.previous = &Widget<MenuButton>(row, "previous");
        row.next = &Widget<MenuButton>(row, "next");
        AreaAt(*row.previous, {430.0f, 555.0f}, {470.0f, 595.0f});
        AreaAt(*row.next, {810.0f, 555.0f}, {850.0f, 595.0f});
        row.onValueUpdate = [this](int i) { reported.push_back(i); };
        rig.Run(1);
    }
    static void AreaAt(host::Component& c, host::Vec2 min, host::Vec2 max) {
        MenuHitArea& area = c.gameObject().AddComponent<MenuHitArea>();
        area.min = min;
        area.max = max;
    }
    MenuUI& menu;
    UISliderOptionsMenu& row;
    std::vector<int> reported;
};

TEST(UISliderOptionsMenu, LeftRightAndItsButtonsCycleThroughTheChoicesWrappingRound) {
    MenuRig rig;
    Carousel carousel(rig);
    rig.Open(carousel.menu);
    carousel.row.UpdateValues({"Low", "Medium", "High"}, 1);
    EXPECT_EQ(carousel.row.textValue->Text(), "Medium");
    struct Step {
        const char* what;
        std::function<void()> input;
        const char* shown;
    };
    const Step steps[] = {
        {"right", [&] { rig.Tap(KeyCode::RightArrow); }, "High"},
        {"right wraps", [&] { rig.Tap(KeyCode::D); }, "Low"},
        {"left wraps", [&] { rig.Tap(KeyCode::LeftArrow); }, "High"},
        {"the next button",
         [&] {
             rig.Click({830.0f, 575.0f});
         },
         "Low"},
        {"the previous button",
         [&] {
             rig.Click({450.0f, 575.0f});
         },
         "High"},
        {"a click beside the buttons",
         [&] {
             rig.Click({640.0f, 575.0f});
         },
         "High"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.input();
        EXPECT_EQ(carousel.row.textValue->Text(), step.shown);
    }
    EXPECT_EQ(carousel.reported, (std::vector<int>{1, 2, 0, 2, 0, 2}));
    EXPECT_EQ(rig.audio->played.back(), "action");
}

TEST(UISliderOptionsMenu, AnEmptyListDoesNothing) {
    MenuRig rig;
    Carousel carousel(rig);
    rig.Open(carousel.menu);
    rig.Tap(KeyCode::RightArrow);
    carousel.row.Increment(1.0f);
    EXPECT_TRUE(carousel.reported.empty());
    EXPECT_EQ(carousel.row.Index(), 0);
    EXPECT_EQ(carousel.row.textValue->Text(), "");
}

struct Bindings {
    explicit Bindings(MenuRig& rig) : menu(rig.AddMenu("keys")) {
        for (const char* name : {"up", "down"}) {
            UIKeybindMenu& row = rig.AddRow<UIKeybindMenu>(menu, name);
            row.textValue = &Widget<MenuText>(row, "key");
            row.label = &Widget<MenuText>(row, "label");
            row.SetNewKey(std::string_view(name) == "up"
                              ? KeyCode::W
                              : KeyCode::S);  // before the callback, as the screen does
            row.OnKeyUpdate = [this, name](KeyCode key) {
                bound.push_back(std::string(name) + "=" + std::string(host::KeyName(key)));
            };
            rows.push_back(&row);
        }
        rig.Run(1);
        rig.Open(menu);
    }
    MenuUI& menu;
    std::vector<UIKeybindMenu*> rows;
    std::vector<std::string> bound;
};

TEST(UIKeybindMenu, CaptureStartsAfterTheActivatingKeyAndBindsTheNextKey) {
    MenuRig rig;
    Bindings keys(rig);
    UIKeybindMenu& up = *keys.rows[0];
    up.SetLabel("Up");
    EXPECT_EQ(up.Label(), "Up");
    rig.Tap(KeyCode::Space);  // activates; released before the capture begins
    EXPECT_EQ(up.textValue->Text(), "Press a key...");
    EXPECT_FALSE(rig.selector->updateUIInput);
    rig.Run(10);
    EXPECT_TRUE(up.waitingForKey);
    EXPECT_TRUE(keys.bound.empty());

    rig.Tap(KeyCode::DownArrow);  // a key, not a move: bound on release
    EXPECT_EQ(keys.bound, (std::vector<std::string>{"up=DownArrow"}));
    EXPECT_EQ(up.textValue->Text(), "DownArrow");
    EXPECT_EQ(keys.menu.selected, 0);
    EXPECT_TRUE(rig.selector->updateUIInput);

    rig.Tap(KeyCode::Return);
    rig.Run(10);
    rig.Tap(KeyCode::Space);  // bound at the press
    EXPECT_EQ(keys.bound.back(), "up=Space");
    EXPECT_FALSE(up.waitingForKey);

    rig.Tap(KeyCode::DownArrow);  // navigation is back
    EXPECT_EQ(keys.menu.selected, 1);
}

TEST(UIKeybindMenu, ShiftWithAReleasedKeyBindsShift) {
    MenuRig rig;
    Bindings keys(rig);
    rig.Tap(KeyCode::Return);
    rig.Run(10);
    host::GuiEvent release;
    release.kind = host::GuiEvent::Kind::KeyUp;
    release.keyCode = static_cast<int32_t>(KeyCode::A);
    release.shift = true;
    rig.script.Next().Gui(release);
    rig.Run(2);
    EXPECT_EQ(keys.bound, (std::vector<std::string>{"up=A", "up=LeftShift"}));
    EXPECT_EQ(keys.rows[0]->textValue->Text(), "LeftShift");
}

TEST(UIKeybindMenu, MovingTheSelectionAwayCancelsAndShowsTheOldKey) {
    MenuRig rig;
    Bindings keys(rig);
    rig.Tap(KeyCode::Return);
    rig.Run(10);
    rig.MoveMouse(MenuRig::RowCentre(1));
    EXPECT_EQ(keys.menu.selected, 1);
    EXPECT_EQ(keys.rows[0]->textValue->Text(), "W");
    EXPECT_FALSE(keys.rows[0]->waitingForKey);
    EXPECT_TRUE(rig.selector->updateUIInput);
    EXPECT_TRUE(keys.bound.empty());
}

TEST(UIKeybindMenu, EscapeDuringCaptureIsBoundAndLeavesTheMenuOpen) {
    MenuRig rig;
    Bindings keys(rig);
    rig.Tap(KeyCode::Return);
    rig.Run(10);
    rig.Tap(KeyCode::Escape);
    EXPECT_EQ(keys.bound, (std::vector<std::string>{"up=Escape"}));
    EXPECT_TRUE(rig.MenusOpen());
    rig.Tap(KeyCode::Escape);
    EXPECT_FALSE(rig.MenusOpen());
}

}  // namespace
}  // namespace annelid::testing
