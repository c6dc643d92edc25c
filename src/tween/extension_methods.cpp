#include "tween/extension_methods.h"

#include <memory>

#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/render/renderer.h"
#include "host/ui/ui_widget.h"
#include "tween/tween_executor.h"

namespace annelid::tween {

namespace {

template <class Container, class Target>
Container& AddChain(host::Scene& scene, Target&& target) {
    auto container = std::make_unique<Container>(std::forward<Target>(target));
    Container& chain = *container;
    Executor(scene).Add(std::move(container));
    return chain;
}

}  // namespace

TweenTransformContainer& Tween(host::Transform& target) {
    return AddChain<TweenTransformContainer>(target.gameObject().scene(), target);
}

TweenMaskableGraphicContainer& Tween(MaskableGraphic target) {
    host::Scene& scene = target.owner->scene();
    return AddChain<TweenMaskableGraphicContainer>(scene, std::move(target));
}

TweenMaskableGraphicContainer& Tween(host::UiWidget& target) {
    return Tween(MaskableGraphic{&target, [&target] { return target.color; },
                                 [&target](host::Color c) { target.color = c; }});
}

TweenSkinnedMeshContainer& Tween(host::SkinnedMeshRenderer& target) {
    return AddChain<TweenSkinnedMeshContainer>(target.scene(), target);
}

}  // namespace annelid::tween
