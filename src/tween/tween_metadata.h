#pragma once

#include <memory>

#include "tween/tween_step.h"

namespace annelid::tween {

// When a step runs, as absolute game-clock times fixed when it was appended.
struct TweenMetadata {
    bool started = false;
    double startTime = 0.0;
    double endTime = 0.0;
    double duration = 0.0;
};

struct TweenStepData {
    TweenMetadata metadata;
    std::unique_ptr<ITweenStep> step;
};

}  // namespace annelid::tween
