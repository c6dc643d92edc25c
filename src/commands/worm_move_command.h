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
    std::vector<host::Int2> lastBodyDirections;
    std::vector<host::Int2> lastBodyPositions;

    void Prepare() override { snake.RemoveFromWorld(world); }
    void Execute() override;
    void Unexecute() override;
    void Done() override { snake.AddToWorld(world); }
    std::string_view TypeName() const override { return "WormMoveCommand"; }
};

}  // namespace annelid
