#include "tween/tween_container.h"

#include <algorithm>

#include "host/core/scene.h"
#include "tween/tween_executor.h"

namespace annelid::tween {

TweenContainer::TweenContainer(host::Scene& scene) : startTime(scene.time().time), scene_(&scene) {}

void TweenContainer::AddTween(std::unique_ptr<ITweenStep> step) {
    TweenMetadata metadata;
    metadata.startTime = startTime + totalDuration;
    metadata.duration = step->GetDuration();
    metadata.endTime = metadata.startTime + metadata.duration;
    totalDuration += metadata.duration;
    tweenSteps.push_back({metadata, std::move(step)});
}

double TweenContainer::Now() const {
    return scene_->time().time;
}

float TweenContainer::Progress(const TweenMetadata& metadata) const {
    if (metadata.startTime == metadata.endTime)
        return 0.0f;
    const double p = (Now() - metadata.startTime) / (metadata.endTime - metadata.startTime);
    return static_cast<float>(std::clamp(p, 0.0, 1.0));
}

// Steps are reached by index and through their own (stable) objects: a step's
// callback may append to this chain, moving the list, or end it.
void TweenContainer::Update() {
    if (current >= tweenSteps.size() || Destroyed()) {
        Destroy();
        return;
    }
    while (!Removed()) {
        ITweenStep& step = *tweenSteps[current].step;
        if (!tweenSteps[current].metadata.started) {
            step.Start();
            tweenSteps[current].metadata.started = true;
            if (Removed())
                return;
        }
        step.Update(Progress(tweenSteps[current].metadata));
        if (Removed() || Now() < tweenSteps[current].metadata.endTime)
            return;
        step.End();
        ++current;
        if (current >= tweenSteps.size())
            return;
    }
}

void TweenContainer::Destroy() {
    if (executor_)
        executor_->Remove(*this);
}

}  // namespace annelid::tween
