#pragma once

#include "host/core/math.h"

namespace host {
class GameObject;
}

namespace annelid {

// How a row looks when it becomes selected and when it stops being selected.
// An authored asset shared by rows; the base changes nothing.
class MenuUIAnimation {
public:
    virtual ~MenuUIAnimation() = default;
    virtual void OnSelected(host::GameObject&) const {}
    virtual void OnDeselected(host::GameObject&) const {}
};

// Tints the row's image (its MenuGraphic).
class MenuUIColorAnimation : public MenuUIAnimation {
public:
    host::Color selected{1.0f, 1.0f, 1.0f, 1.0f};
    host::Color deselected{1.0f, 1.0f, 1.0f, 1.0f};
    void OnSelected(host::GameObject& obj) const override;
    void OnDeselected(host::GameObject& obj) const override;
};

// Grows the whole row while it is selected.
class MenuUIScaleAnimation : public MenuUIAnimation {
public:
    float scale = 1.0f;
    void OnSelected(host::GameObject& obj) const override;
    void OnDeselected(host::GameObject& obj) const override;
};

}  // namespace annelid
