#pragma once

#include <vector>

#include "commands/command.h"
#include "world/head.h"
#include "world/world.h"

namespace annelid {

// The selected worm takes one step: the head moves, every body segment moves
// into the cell of the segment in front of it.
class WormMoveCommand : public Command {
public:
    WormMoveCommand(World& world, Head& snake, host::Int2 direction)
        : snake(snake), world(world), direction(direction) {}

    Head& snake;
    World& world;
    host::Int2 direction;
    // Each segment's facing and cell before the step, head first; one list, as
    // every turn makes a step, so that a step costs one allocation, not two.
    struct SegmentPlace {
        host::Int2 direction;
        host::Int2 position;
    };
    std::vector<SegmentPlace> lastBody;

    void Prepare() override { snake.RemoveFromWorld(world); }
    void Execute() override;
    void Unexecute() override;
    void Done() override { snake.AddToWorld(world); }
    std::string_view TypeName() const override { return "WormMoveCommand"; }
};

}  // namespace annelid
