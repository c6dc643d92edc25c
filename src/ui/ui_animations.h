#pragma once

#include <optional>
#include <vector>

#include "host/core/component.h"
#include "host/core/life.h"
#include "host/ui/ui_pointer.h"
#include "tween/tween_container.h"
#include "ui/menu_ui_audio.h"

namespace host {
class Transform;
}

namespace annelid {

// The chains an on-screen control's animation runs; it is animating while any is.
class DefaultUIAnimation : public host::Component {
public:
    std::vector<host::Ref<tween::TweenContainer>> containers;

    // Ended chains drop out of the set on their own (their last step calls
    // Finished), so a destroyed target never leaves the control animating.
    bool Animating() const;
    // Adds `container` and returns the call-back that takes it out again.
    std::function<void()> Register(tween::TweenContainer& container);
    void Finished(const tween::TweenContainer& container);
    // Stops every chain where it is and empties the set.
    void ClearContainers();
};

// A button's animation with its sound. `Animate` is what authored buttons call:
// a second press while it runs plays the sound again but keeps the animation.
class UIAnimation : public DefaultUIAnimation {
public:
    IMenuAudioSource* audio = nullptr;
    std::optional<AudioEntryName> audioEntry;
    host::Transform* target = nullptr;

    void Animate();

protected:
    virtual void OnAnimate() = 0;
};

// The restart button: one full turn.
class ResetUIAnimation : public UIAnimation {
protected:
    void OnAnimate() override;
};

// The switch-worm button: half a flip about its right axis.
class SwitchUIAnimation : public UIAnimation {
protected:
    void OnAnimate() override;
};

// The undo button: a shake.
class UndoUIAnimation : public UIAnimation {
protected:
    void OnAnimate() override;
};

// An animation played when the pointer enters or clicks the control, each
// cutting the one before it short.
class DefaultUIAnimationPointer : public DefaultUIAnimation, public host::IPointerHandler {
public:
    const MenuUIAudioEntry* audio = nullptr;
    IMenuAudioSource* source = nullptr;

    void OnPointerClick(const host::PointerEvent&) override;
    void OnPointerEnter(const host::PointerEvent&) override;

protected:
    virtual void OnClick() {}
    virtual void OnHover() {}
};

// Shrinks on a click and grows on a hover, then returns to its size.
class PulseUIAnimationPointer : public DefaultUIAnimationPointer {
public:
    host::Transform* target = nullptr;

protected:
    void OnClick() override { Pulse(0.9f); }
    void OnHover() override { Pulse(1.1f); }

private:
    void Pulse(float scale);
};

}  // namespace annelid
