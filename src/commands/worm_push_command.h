#pragma once

#include "commands/command.h"
#include "world/head.h"
#include "world/world.h"

namespace annelid {

// A whole worm is shoved one cell by something else, keeping its shape and facings.
class WormPushCommand : public Command {
public:
    WormPushCommand(World& world, Head& snake, host::Int2 direction)
        : snake(snake), world(world), direction(direction) {}

    Head& snake;
    World& world;
    host::Int2 direction;

    void Prepare() override { snake.RemoveFromWorld(world); }
    void Execute() override {
        for (Worm* w = &snake; w; w = w->child)
            w->position += direction;
    }
    void Unexecute() override {
        for (Worm* w = &snake; w; w = w->child)
            w->position -= direction;
    }
    void Done() override { snake.AddToWorld(world); }
    std::string_view TypeName() const override { return "WormPushCommand"; }
};

}  // namespace annelid
