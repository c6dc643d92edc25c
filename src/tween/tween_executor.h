#pragma once

#include <memory>
#include <vector>

#include "host/core/component.h"
#include "tween/tween_container.h"

namespace host {
class Scene;
}

namespace annelid::tween {

// Advances every live chain once per frame, from the newest to the oldest.
// One per scene, on a scene object of its own made on first use (Executor).
class TweenExecutor : public host::Component {
public:
    // Appends a chain; it is first played at the executor's next update.
    void Add(std::unique_ptr<TweenContainer> container);
    // Ends the chain (its first occurrence); a chain not in the list is ignored.
    void Remove(TweenContainer& container);
    size_t Count() const { return containers_.size(); }

protected:
    void Update() override;

private:
    std::vector<std::unique_ptr<TweenContainer>> containers_;
    // Removed chains, kept until the update ends: a chain may end itself, or
    // another one, from inside a step.
    std::vector<std::unique_ptr<TweenContainer>> ended_;
};

// The scene's executor, made as the object "Tween Executor" the first time a
// chain is created in that scene. It goes with the scene.
TweenExecutor& Executor(host::Scene& scene);

}  // namespace annelid::tween
