#include "destruction/destroyer_command.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "destruction/action_laser.h"
#include "host/core/game_object.h"
#include "movement/component_of_type.h"

namespace annelid {

namespace {

Destructible* DestructibleAt(World& world, host::Int2 cell, PositionState& state) {
    Entity* occupant = nullptr;
    state = world.CheckPosition(cell, occupant);
    if (state != PositionState::Entity || !occupant)
        return nullptr;
    // A beam asks this of every cell it crosses: the cast is learnt once per type.
    return ComponentOfType<Destructible>(occupant->gameObject());
}

}  // namespace

void DestroyerCommand::Execute() {
    executed = true;
    // Worked out afresh on every run, so a second run cannot collect twice.
    commands.clear();
    DestructibleSet destructibles;
    const HitSet hits = ExtendDamage(destructibles);
    for (Destructible* d : destructibles) {
        if (auto made = d->GetCommands(hits)) {
            for (auto& command : *made)
                commands.push_back(std::move(command));
        }
    }
    Prepare();
    for (auto& command : commands)
        command->Execute();
    Done();
    if (!commands.empty())
        world.UpdatePower(true);
}

void DestroyerCommand::Prepare() {
    for (auto& command : commands)
        command->Prepare();
}

void DestroyerCommand::Done() {
    if (executed) {
        for (auto& command : commands)
            command->Done();
    } else {
        for (auto it = commands.rbegin(); it != commands.rend(); ++it)
            (*it)->Done();
    }
}

void DestroyerCommand::Unexecute() {
    executed = false;
    for (auto it = commands.rbegin(); it != commands.rend(); ++it)
        (*it)->Unexecute();
}

// Only cells of the grid can hold an entity, so the square is cut to the grid:
// a huge authored range costs no more than the level is large.
HitSet BombCommand::ExtendDamage(DestructibleSet& destructibles) {
    HitSet hits;
    if (range < 0)
        return hits;
    const int64_t r = range;
    const int64_t x0 = std::max<int64_t>(entity.position.x - r, 0);
    const int64_t x1 = std::min<int64_t>(entity.position.x + r, int64_t{world.width} - 1);
    const int64_t y0 = std::max<int64_t>(entity.position.y - r, 0);
    const int64_t y1 = std::min<int64_t>(entity.position.y + r, int64_t{world.height} - 1);
    for (int64_t x = x0; x <= x1; ++x) {
        for (int64_t y = y0; y <= y1; ++y) {
            const host::Int2 cell{static_cast<int32_t>(x), static_cast<int32_t>(y)};
            PositionState state;
            Destructible* d = DestructibleAt(world, cell, state);
            if (d && d->destructible) {
                destructibles.Add(d);
                hits.insert(cell);
            }
        }
    }
    return hits;
}

HitSet LaserCommand::ExtendDamage(DestructibleSet& destructibles) {
    HitSet hits;
    host::Int2 lo = entity.position;
    host::Int2 hi = entity.position;
    // A beam without a direction would test its own cell over and over.
    const int32_t reach = entity.direction == host::Int2::Zero() ? 0 : range;
    for (int32_t c = 1; c <= reach; ++c) {
        const host::Int2 cell = entity.position + entity.direction * c;
        PositionState state;
        Destructible* d = DestructibleAt(world, cell, state);
        if (state == PositionState::Terrain)
            break;
        if (state == PositionState::Entity) {
            if (!d || !d->destructible)
                break;
            destructibles.Add(d);
        }
        lo = {std::min(lo.x, cell.x), std::min(lo.y, cell.y)};
        hi = {std::max(hi.x, cell.x), std::max(hi.y, cell.y)};
        hits.insert(cell);
    }
    lastDist = laser.distance;
    const host::Int2 span = lo - hi;
    laser.distance = static_cast<float>(
        std::sqrt(static_cast<double>(span.x) * span.x + static_cast<double>(span.y) * span.y));
    return hits;
}

void LaserCommand::Unexecute() {
    laser.distance = lastDist;
    DestroyerCommand::Unexecute();
}

std::string LaserCommand::ToString() const {
    return std::string(TypeName()) + "[ " + std::to_string(laser.distance) + " ]";
}

}  // namespace annelid
