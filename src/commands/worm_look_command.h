/*
 * Swaps a head's facing between two stored values, with the worm taken off the grid before the
 * change and put back after it.
 */
#pragma once

#include "commands/command.h"
#include "world/head.h"
#include "world/world.h"

namespace annelid {

// A blocked worm turns its head toward the requested direction without moving.
class WormLookCommand : public Command {
public:
    WormLookCommand(World& world, Head& snake, host::Int2 direction)
        : snake(snake), world(world), direction(direction), lastDirection(snake.direction) {}

    Head& snake;
    World& world;
    host::Int2 direction;
    // Read in the constructor, not in Execute, so the command must be built before the head turns.
    host::Int2 lastDirection;

    void Prepare() override { snake.RemoveFromWorld(world); }
    void Execute() override { snake.direction = direction; }
    void Unexecute() override { snake.direction = lastDirection; }
    void Done() override { snake.AddToWorld(world); }
    std::string_view TypeName() const override { return "WormLookCommand"; }
};

}  // namespace annelid
