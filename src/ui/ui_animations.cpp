#include "ui/ui_animations.h"

#include <algorithm>

#include "host/core/transform.h"
#include "tween/extension_methods.h"
#include "ui/ui_tween_animations.h"

namespace annelid {

bool DefaultUIAnimation::Animating() const {
    return std::any_of(containers.begin(), containers.end(),
                       [](const host::Ref<tween::TweenContainer>& c) { return c.Alive(); });
}

std::function<void()> DefaultUIAnimation::Register(tween::TweenContainer& container) {
    containers.emplace_back(&container);
    const tween::TweenContainer* key = &container;
    host::Ref<DefaultUIAnimation> self(this);
    return [self, key] {
        if (DefaultUIAnimation* animation = self.Get())
            animation->Finished(*key);
    };
}

void DefaultUIAnimation::Finished(const tween::TweenContainer& container) {
    std::erase_if(containers, [&](const host::Ref<tween::TweenContainer>& c) {
        return !c.Alive() || c.Raw() == &container;
    });
}

void DefaultUIAnimation::ClearContainers() {
    for (host::Ref<tween::TweenContainer>& c : containers) {
        if (tween::TweenContainer* chain = c.Get())
            chain->Destroy();
    }
    containers.clear();
}

void UIAnimation::Animate() {
    if (!Animating())
        OnAnimate();
    if (audioEntry && audio)
        audio->Play(*audioEntry);
}

void ResetUIAnimation::OnAnimate() {
    if (!target)
        return;
    tween::TweenTransformContainer& chain = tween::Tween(*target);
    UITweenAnimations::SpinLogo(chain, *target, 0.0f, 0.5f);
    chain.TAction(Register(chain));
}

void SwitchUIAnimation::OnAnimate() {
    if (!target)
        return;
    tween::TweenTransformContainer& chain = tween::Tween(*target);
    UITweenAnimations::SpinLogo2(chain, *target, 0.0f, 0.5f, 180.0f);
    chain.TAction(Register(chain));
}

void UndoUIAnimation::OnAnimate() {
    if (!target)
        return;
    tween::TweenTransformContainer& chain = tween::Tween(*target);
    UITweenAnimations::SnapLogo(chain, *target, 0.0f, 0.5f);
    chain.TAction(Register(chain));
}

void DefaultUIAnimationPointer::OnPointerEnter(const host::PointerEvent&) {
    if (audio && source)
        source->Play(audio->select);
    ClearContainers();
    OnHover();
}

void DefaultUIAnimationPointer::OnPointerClick(const host::PointerEvent&) {
    if (audio && source)
        source->Play(audio->action);
    ClearContainers();
    OnClick();
}

void PulseUIAnimationPointer::Pulse(float scale) {
    if (!target)
        return;
    tween::TweenTransformContainer& chain = tween::Tween(*target);
    chain.ToScale(host::Vec3(scale), 0.1f, tween::TwEase::linear)
        .ToScale(host::Vec3(1.0f), 0.1f, tween::TwEase::linear);
    chain.TAction(Register(chain));
}

}  // namespace annelid
