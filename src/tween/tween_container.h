#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "host/core/life.h"
#include "tween/tween_metadata.h"

namespace host {
class Scene;
}

namespace annelid::tween {

class TweenExecutor;

// One chain of steps on one target, played one after another on the game
// clock. Every step's start and end are fixed when it is appended, relative to
// the chain's creation, so a slow frame never shifts the rest of the chain:
// the overdue steps all run in the next frame, in order.
//
// The executor owns the chain; keep a host::Ref to it to cancel it later, as
// the reference dies when the chain ends.
class TweenContainer {
public:
    TweenContainer(const TweenContainer&) = delete;
    TweenContainer& operator=(const TweenContainer&) = delete;
    virtual ~TweenContainer() = default;

    double startTime = 0.0;
    double totalDuration = 0.0;
    std::vector<TweenStepData> tweenSteps;
    size_t current = 0;

    // Appends a step scheduled right after the ones appended before it.
    void AddTween(std::unique_ptr<ITweenStep> step);
    // One frame of playing; the executor calls it.
    void Update();
    // Takes the chain out of the executor: steps not yet ended never run, and
    // the target stays wherever the last update put it.
    void Destroy();
    // True when the chain's target no longer exists.
    virtual bool Destroyed() const = 0;

    bool Removed() const { return !life_; }
    std::weak_ptr<const bool> Life() const { return life_; }

protected:
    explicit TweenContainer(host::Scene& scene);

private:
    friend class TweenExecutor;
    double Now() const;
    float Progress(const TweenMetadata& metadata) const;

    host::Scene* scene_;
    TweenExecutor* executor_ = nullptr;
    host::LifeToken life_ = host::MakeLifeToken();
};

}  // namespace annelid::tween
