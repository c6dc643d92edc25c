#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

#include "host/core/routine.h"

namespace host {

class Component;

enum class RoutineWait { None, Seconds, Frame, FixedStep, Condition };

// The bookkeeping of one started routine: its owner, its outermost coroutine,
// and what its innermost running coroutine is waiting for.
struct RoutineState {
    RoutineId id = 0;
    Component* owner = nullptr;
    class RoutineScheduler* scheduler = nullptr;
    Routine root;
    std::coroutine_handle<> leaf;
    RoutineWait wait = RoutineWait::None;
    double until = 0.0;
    long long afterFrame = 0;      // resume only in a later frame than this
    long long afterFixedStep = 0;  // resume only in a later fixed step than this
    std::function<bool()> condition;
    bool finished = false;
    bool stopped = false;
    bool running = false;

    explicit RoutineState(Routine r) : root(std::move(r)) {}
};

// Runs routines for the scene: starts them, resumes waiters in the frame's
// routine phases, and drops routines whose owner stopped them.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineId id) const;
    size_t Count() const;

    // Frame-phase resumption: waits for seconds, for a frame, or for a condition.
    void ResumeFrameWaiters(double now, long long frame);
    // Resumes routines waiting for the fixed step numbered `fixedStep`.
    void ResumeFixedStepWaiters(long long fixedStep);
    // Destroys the coroutine frames of finished and stopped routines.
    void Collect();

    // Read by the awaitables while a routine suspends.
    double now = 0.0;
    long long frame = 0;
    long long fixedStep = 0;

private:
    void Resume(RoutineState& state);

    std::vector<std::unique_ptr<RoutineState>> states_;
    RoutineId nextId_ = 1;
    int resumeDepth_ = 0;
};

}  // namespace host
