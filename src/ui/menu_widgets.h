#pragma once

#include <string>
#include <string_view>

#include "host/core/component.h"
#include "host/core/math.h"
#include "host/core/multicast.h"
#include "host/core/registry.h"
#include "tween/steps_maskable.h"

// What the menus show and what the pointer hits, as plain state. The menus and
// their options only read and write these; whoever draws (the widget canvas,
// or nothing in tests) mirrors them. They keep the drawn widgets' own shape
// (IsOn/SetIsOn, Value/SetValue/SetRange, Text/SetText, onClick, color), and
// like them tell their listeners of every change made by code or by the
// player, and of nothing when a value stays the same.
namespace annelid {

// A tinted panel or picture: a row's image, a menu's background.
class MenuGraphic : public host::Component {
public:
    host::Color color{1.0f, 1.0f, 1.0f, 1.0f};

    static void Describe(host::ComponentFields<MenuGraphic>& f) { f.Field("color", &MenuGraphic::color); }

    // The graphic as fades take it.
    tween::MaskableGraphic AsMaskable();
};

class MenuText : public host::Component {
public:
    const std::string& Text() const { return text_; }
    void SetText(std::string_view text) { text_ = text; }

private:
    std::string text_;
};

class MenuToggle : public host::Component {
public:
    host::Multicast<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);

private:
    bool isOn_ = false;
};

class MenuSlider : public host::Component {
public:
    host::Multicast<float> onValueChanged;

    float Value() const { return value_; }
    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    // Clamped to the range.
    void SetValue(float value);
    // Keeps the value inside the new range (which may notify).
    void SetRange(float minValue, float maxValue);

private:
    float min_ = 0.0f, max_ = 1.0f, value_ = 0.0f;
};

class MenuButton : public host::Component {
public:
    host::Multicast<> onClick;
};

// Where an element is on the screen, in the pointer's pixels (from the
// bottom-left corner, as the input state gives them). Elements with
// `raycastTarget` stop the pointer; later ones in the hierarchy are drawn over
// earlier ones and take it first.
class MenuHitArea : public host::Component {
public:
    host::Vec2 min{0.0f};
    host::Vec2 max{0.0f};
    bool raycastTarget = true;

    static void Describe(host::ComponentFields<MenuHitArea>& f) {
        f.Field("min", &MenuHitArea::min)
            .Field("max", &MenuHitArea::max)
            .Field("raycastTarget", &MenuHitArea::raycastTarget);
    }

    bool Contains(host::Vec2 pixel) const {
        return pixel.x >= min.x && pixel.y >= min.y && pixel.x < max.x && pixel.y < max.y;
    }
};

}  // namespace annelid
