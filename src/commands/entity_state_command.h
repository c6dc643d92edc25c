#pragma once

#include "commands/command.h"
#include "world/entity.h"
#include "world/world.h"

namespace annelid {

// Puts an entity back into its level-start state on restart: facing, cell, cell
// list (the very list it had), active and intact.
class EntityStateCommand : public Command {
public:
    EntityStateCommand(World& world, Entity& entity)
        : entity(entity),
          world(world),
          direction(entity.direction),
          position(entity.position),
          cells(entity.cells) {}

    Entity& entity;
    World& world;
    host::Int2 direction;
    host::Int2 position;
    CellList cells;

    void Prepare() override { world.RemoveEntityPos(entity); }
    void Execute() override { Restore(); }
    void Unexecute() override { Restore(); }
    void Done() override { entity.AddToWorld(world); }
    std::string_view TypeName() const override { return "EntityStateCommand"; }

private:
    void Restore();
};

}  // namespace annelid
