#pragma once

#include <vector>

#include "host/core/component.h"
#include "host/core/life.h"

namespace host {
class UiSlider;
class UiToggle;
}  // namespace host

namespace annelid {

// On a canvas: shows the menus' plain widget state under it on the drawn
// widgets sharing their objects (colour, text, toggle, slider), brings back what the player does to
// a drawn slider, and gives each hit area the box its widget was drawn in, so
// the pointer acts on what the player saw. Menus are navigated by MenuPointer
// and the abstract input alone: a drawn toggle in a menu row is made to let
// the pointer through, or a click would flip it and the row's Select flip it back.
class MenuWidgetBinding : public host::Component {
public:
    // Pixels; the drawn boxes count from the top, the hit areas from the bottom.
    // Taken from the input's screen size when the scene has input.
    float screenHeight = 720.0f;

protected:
    // After the menus and their tweens moved for the frame, before drawing.
    void LateUpdate() override;

private:
    void BindOnce(host::UiToggle& drawn);
    void BindOnce(host::UiSlider& drawn);

    std::vector<host::Ref<host::Component>> bound_;
};

}  // namespace annelid
