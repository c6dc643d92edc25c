/*
 * Finds the entity or worm on the generator's own object and wraps it in a state command;
 * EntityStateCommand copies the state as it is built, so the moment of the call decides what is
 * restored.
 */
#include "commands/command_generator.h"

#include "commands/entity_state_command.h"
#include "commands/worm_state_command.h"
#include "host/core/game_object.h"

namespace annelid {

std::unique_ptr<Command> EntityCommandGenerator::RetrieveCommand(World& world) {
    Entity* entity = gameObject().GetComponent<Entity>();
    if (!entity)
        return nullptr;
    return std::make_unique<EntityStateCommand>(world, *entity);
}

std::unique_ptr<Command> WormCommandGenerator::RetrieveCommand(World& world) {
    Worm* worm = gameObject().GetComponent<Worm>();
    if (!worm)
        return nullptr;
    return std::make_unique<WormStateCommand>(world, *worm);
}

}  // namespace annelid
