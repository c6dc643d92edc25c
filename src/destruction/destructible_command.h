#pragma once

#include <vector>

#include "commands/command.h"
#include "destruction/destructible.h"
#include "world/entity.h"
#include "world/world.h"
#include "world/worm.h"

namespace annelid {

// Destroys one destructible: its entity leaves the grid and shows its destroyed
// look; undo puts it back whole.
class DestructibleCommand : public Command {
public:
    DestructibleCommand(World& world, Entity& entity, Destructible& destructible)
        : entity(entity), world(world), destructible(destructible) {}

    Entity& entity;
    World& world;
    bool executed = true;
    Destructible& destructible;

    void Prepare() override { entity.RemoveFromWorld(world); }
    void Execute() override;
    void Unexecute() override;
    // Run twice on the first execution (by the destroyer and by the batch); the
    // result is the same.
    void Done() override;
};

class EntityDestructibleCommand : public DestructibleCommand {
public:
    using DestructibleCommand::DestructibleCommand;
    std::string_view TypeName() const override { return "EntityDestructibleCommand"; }
};

// Destroys a worm segment and cuts the chain there: every segment behind it
// becomes a loose body. Undo links the chain again.
class WormDestructibleCommand : public DestructibleCommand {
public:
    WormDestructibleCommand(World& world, Worm& worm, Destructible& destructible)
        : DestructibleCommand(world, worm, destructible), worm(worm) {}

    Worm& worm;
    std::vector<Worm*> childs;
    Worm* parent = nullptr;

    void Prepare() override;
    void Execute() override;
    void Unexecute() override;
    void Done() override;
    std::string_view TypeName() const override { return "WormDestructibleCommand"; }

    void UnlinkWorm();
    void LinkWorm();
};

}  // namespace annelid
