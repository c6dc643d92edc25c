#pragma once

#include "commands/command.h"
#include "world/entity.h"
#include "world/world.h"

namespace annelid {

// A pushed block or loose body shifts one cell.
class PushableCommand : public Command {
public:
    PushableCommand(World& world, Entity& entity, host::Int2 direction)
        : entity(entity), world(world), direction(direction) {}

    Entity& entity;
    World& world;
    host::Int2 direction;

    void Prepare() override { entity.RemoveFromWorld(world); }
    // The power network looks again: the block may now press a button or bridge a gap.
    void Execute() override {
        entity.position += direction;
        world.UpdatePower(false);
    }
    void Unexecute() override { entity.position -= direction; }
    void Done() override { entity.AddToWorld(world); }
    std::string_view TypeName() const override { return "PushableCommand"; }
};

}  // namespace annelid
