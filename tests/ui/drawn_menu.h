#pragma once

#include <memory>
#include <string>

#include "host/ui/ui_canvas.h"
#include "host/ui/ui_fixture.h"
#include "host/ui/ui_image.h"
#include "host/ui/ui_rect.h"
#include "host/ui/ui_slider.h"
#include "host/ui/ui_system.h"
#include "host/ui/ui_text.h"
#include "host/ui/ui_toggle.h"
#include "menu_rig.h"
#include "ui/menu_ui_animation.h"
#include "ui/menu_widget_binding.h"
#include "ui/ui_checkbox.h"
#include "ui/ui_menu_actions.h"
#include "ui/ui_slider_menu.h"

namespace annelid::testing {

using host::Vec2;

// A menu drawn by the widget library: a canvas over the screen, the panel
// stretched over it, a 480x550 frame in the middle and rows of 440x50 from its
// top, each row an image with the drawn part of its kind as a child.
class DrawnMenu {
public:
    explicit DrawnMenu(Vec2 screen) : screen_(screen), rig(screen), ui(*SharedFonts::Get().fonts) {
        host::GameObject& canvas = rig.scene.NewObject("canvas");
        canvas.AddComponent<host::UiCanvas>();
        canvas.AddComponent<MenuWidgetBinding>();
        rig.menuParent = &canvas.transform();
        menu = &rig.AddMenu("main");
        menu->gameObject().AddComponent<host::UiRect>().Stretch(0.0f, 0.0f, 0.0f, 0.0f);
        menu->gameObject().AddComponent<host::UiImage>();
        host::GameObject& frame = menu->transform().GetChild(0)->gameObject();
        frame.AddComponent<host::UiRect>().size = {480.0f, 550.0f};
        frame.AddComponent<host::UiImage>().color = kFrame;
        rowLook->selected = kSelected;
        rowLook->deselected = kRow;

        play = &Row<UIMenuAction>("play");
        box = &Row<UICheckbox>("fullscreen");
        box->toggle = &Part<MenuToggle, host::UiToggle>(*box, "toggle", {200.0f, 0.0f}, {40.0f, 40.0f});
        volume = &Row<UISliderMenu>("volume");
        volume->slider = &Part<MenuSlider, host::UiSlider>(*volume, "slider", {20.0f, 0.0f}, {220.0f, 30.0f});
        volume->textValue = &Part<MenuText, host::UiText>(*volume, "value", {175.0f, 0.0f}, {70.0f, 40.0f});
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

    static constexpr host::Color kFrame{0.12f, 0.14f, 0.22f, 1.0f};
    static constexpr host::Color kRow{0.25f, 0.3f, 0.45f, 1.0f};
    static constexpr host::Color kSelected{0.95f, 0.75f, 0.2f, 1.0f};
    static constexpr host::Color kInk{1.0f, 1.0f, 1.0f, 1.0f};

    Vec2 screen_;
    std::shared_ptr<MenuUIColorAnimation> rowLook = std::make_shared<MenuUIColorAnimation>();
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
        object.AddComponent<MenuGraphic>().color = kRow;  // as authored: the look of a row not selected
        row.animation = rowLook;
        host::GameObject& label = rig.scene.NewObject(name + " label", &object.transform());
        label.AddComponent<host::UiRect>().Stretch(16.0f, 0.0f, 0.0f, 0.0f);
        host::UiText& text = label.AddComponent<host::UiText>();
        text.SetText(name);
        text.color = kInk;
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

}  // namespace annelid::testing
