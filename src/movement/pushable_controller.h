#pragma once

#include "movement/movement_controller.h"

namespace annelid {

// On pushable blocks and machines: shoved one cell at a time, never starts a move.
class PushableController : public MovementController {
public:
    CommandList OnMove(host::Int2) override { return {}; }
    std::unique_ptr<Command> GetMovementCommand(World& world, host::Int2 direction) override;
};

// On body segments: answers for a loose body (an attached one answers through its head).
class PushableWormPartController : public MovementController {
public:
    bool IsPushable() override { return pushable; }
    CommandList OnMove(host::Int2) override { return {}; }
    std::unique_ptr<Command> GetMovementCommand(World& world, host::Int2 direction) override;
};

}  // namespace annelid
