/*
 * Counts undoTime down at undoCurrentRate; each Loop refills it and raises the rate, so repeats
 * come faster until the rate reaches its cap.
 */
#include "input/click_helper.h"

#include <algorithm>

namespace annelid {

void ClickHelper::Initialize() {
    // Zero is not yet below zero, so MustClick turns true only after an Update with a positive
    // deltaTime.
    undoTime = 0.0f;
    undoCurrentRate = undoRate;
    enabled_ = true;
}

void ClickHelper::End() {
    undoTime = 0.0f;
    undoCurrentRate = 0.0f;
    enabled_ = false;
}

void ClickHelper::Update(float deltaTime) {
    if (undoTime >= 0.0f)
        undoTime -= undoCurrentRate * deltaTime;
}

void ClickHelper::Loop() {
    undoTime = undoDelayTime;
    undoCurrentRate = std::clamp(undoCurrentRate + undoRateIncrement, 0.0f, maxUndoRate);
}

}  // namespace annelid
