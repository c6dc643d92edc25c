#pragma once

namespace annelid::tween {

// One step of a chain. The container calls Start once in the first frame the
// step runs, Update with the step's progress every frame it runs (also the
// last), and End once in the frame its end time is reached.
class ITweenStep {
public:
    virtual ~ITweenStep() = default;
    virtual void Update(float t) = 0;
    virtual void Start() = 0;
    virtual void End() = 0;
    // Seconds; read once, when the step is appended.
    virtual float GetDuration() = 0;
};

}  // namespace annelid::tween
