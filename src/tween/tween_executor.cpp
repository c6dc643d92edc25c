#include "tween/tween_executor.h"

#include <algorithm>

#include "host/core/game_object.h"
#include "host/core/scene.h"

namespace annelid::tween {

void TweenExecutor::Add(std::unique_ptr<TweenContainer> container) {
    container->executor_ = this;
    containers_.push_back(std::move(container));
}

void TweenExecutor::Remove(TweenContainer& container) {
    auto it = std::find_if(containers_.begin(), containers_.end(),
                           [&](const std::unique_ptr<TweenContainer>& c) { return c.get() == &container; });
    if (it == containers_.end())
        return;
    container.life_.reset();
    ended_.push_back(std::move(*it));
    containers_.erase(it);
}

// By index from the back, as the list may shrink under the walk: a chain that
// ends goes out of the list, and one step may end other chains too. Chains
// created meanwhile join at the back and first play in the next frame.
void TweenExecutor::Update() {
    for (size_t i = containers_.size(); i-- > 0;) {
        if (i < containers_.size())
            containers_[i]->Update();
    }
    ended_.clear();
}

TweenExecutor& Executor(host::Scene& scene) {
    // The game has one scene; tests make many, one after another, so the
    // executor is looked for again once its scene has gone.
    static thread_local std::vector<host::Ref<TweenExecutor>> executors;
    std::erase_if(executors, [](const host::Ref<TweenExecutor>& e) { return !e.Alive(); });
    for (const host::Ref<TweenExecutor>& e : executors) {
        if (&e->scene() == &scene && !e->IsDestroyed())
            return *e.Get();
    }
    TweenExecutor& executor = scene.NewObject("Tween Executor").AddComponent<TweenExecutor>();
    executors.emplace_back(&executor);
    return executor;
}

}  // namespace annelid::tween
