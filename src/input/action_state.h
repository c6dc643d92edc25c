#pragma once

namespace annelid {

// One action's value in the current frame; 0 means not active.
class ActionState {
public:
    float Pressing = 0.0f;

    void Reset() { Pressing = 0.0f; }
};

}  // namespace annelid
