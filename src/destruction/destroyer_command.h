#pragma once

#include <cstdint>
#include <vector>

#include "commands/command.h"
#include "destruction/destructible.h"
#include "host/core/ordered.h"
#include "world/entity.h"
#include "world/world.h"

namespace annelid {

class ActionLaser;

using DestructibleSet = host::OrderedSet<Destructible*>;

// A blast or beam. What it hits is worked out when it runs; the destruction
// commands it collects run inside it, so the whole destruction is one step.
class DestroyerCommand : public Command {
public:
    DestroyerCommand(World& world, Entity& entity) : entity(entity), world(world) {}

    Entity& entity;
    World& world;
    CommandList commands;
    bool executed = true;

    void Prepare() override;
    void Execute() override;
    void Unexecute() override;
    void Done() override;

    // The grid cells hit and, through `destructibles`, what stands on them.
    virtual HitSet ExtendDamage(DestructibleSet& destructibles) = 0;
};

// Destroys every destructible entity in the square of side 2 range + 1 around the bomb.
class BombCommand : public DestroyerCommand {
public:
    BombCommand(World& world, Entity& entity, int32_t range)
        : DestroyerCommand(world, entity), range(range) {}

    int32_t range;

    HitSet ExtendDamage(DestructibleSet& destructibles) override;
    std::string_view TypeName() const override { return "BombCommand"; }
};

// A beam along the laser's facing: destroys everything destructible up to
// `range` cells and stops at terrain or at the first thing it cannot destroy.
class LaserCommand : public DestroyerCommand {
public:
    LaserCommand(World& world, Entity& entity, int32_t range, ActionLaser& laser)
        : DestroyerCommand(world, entity), range(range), laser(laser) {}

    int32_t range;
    ActionLaser& laser;
    float lastDist = 0.0f;

    HitSet ExtendDamage(DestructibleSet& destructibles) override;
    void Unexecute() override;
    std::string_view TypeName() const override { return "LaserCommand"; }
    std::string ToString() const override;
};

}  // namespace annelid
