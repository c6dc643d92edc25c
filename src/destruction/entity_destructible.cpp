/*
 * Hands out the command that destroys a whole entity or worm segment, and shows either the intact
 * or the wrecked object.
 */
#include "destruction/entity_destructible.h"

#include "actions/level_world.h"
#include "destruction/destructible_command.h"

namespace annelid {

void EntityDestructible::Start() {
    Destructible::Start();
    world = FindLevelWorld(*this);
    // Goes through Destroyed rather than OnDestroyed, so that the entity's flag and the hit points
    // are reset along with the look.
    Destroyed(false);
}

void EntityDestructible::OnDestroyed(bool state) {
    if (host::GameObject* intact = main.Get())
        intact->SetActive(!state);
    if (host::GameObject* wreck = destroyed.Get())
        wreck->SetActive(state);
}

std::optional<CommandList> EntityDestructible::GetCommands(const HitSet&) {
    CommandList commands;
    annelid::Entity* e = entity();
    if (!world)
        world = FindLevelWorld(*this);
    if (e && world)
        commands.push_back(std::make_unique<EntityDestructibleCommand>(*world, *e, *this));
    return commands;
}

std::optional<CommandList> WormDestructible::GetCommands(const HitSet&) {
    CommandList commands;
    // Null when the entity is not a Worm, as the cast fails; the list then stays empty and nothing
    // is destroyed.
    annelid::Worm* segment = worm();
    if (!world)
        world = FindLevelWorld(*this);
    if (segment && world)
        commands.push_back(std::make_unique<WormDestructibleCommand>(*world, *segment, *this));
    return commands;
}

}  // namespace annelid
