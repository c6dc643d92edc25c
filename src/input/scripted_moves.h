#pragma once

#include <optional>

#include "host/core/component.h"
#include "input/move_script.h"

namespace annelid {

// An input updater fed from a move string instead of a device: each input given
// is written into the abstract actions for exactly one frame, as a key pressed
// for one frame and released would be.
class ScriptedMoves : public host::Component {
public:
    // Written on the next frame, then forgotten.
    void Give(MoveInput input) { pending_ = input; }
    bool Pending() const { return pending_.has_value(); }

protected:
    void Update() override;

private:
    std::optional<MoveInput> pending_;
};

}  // namespace annelid
