#include "actions/action_complete.h"

#include "commands/worm_done_command.h"
#include "host/core/game_object.h"
#include "host/core/scene.h"
#include "movement/component_of_type.h"
#include "world/head.h"
#include "world/world_holder.h"

namespace annelid {

void ActionComplete::OnStart() {
    // The level's own terrain first, so a scene holding more than one level
    // still gives each goal its own world.
    WorldHolder* holder = gameObject().GetComponentInParent<WorldHolder>();
    if (!holder)
        holder = scene().FindFirst<WorldHolder>();
    world = holder ? &holder->world : nullptr;
    entity = gameObject().GetComponent<annelid::Entity>();
}

CommandList ActionComplete::OnGetCommands(bool isPowered, bool) {
    CommandList commands;
    if (!isPowered || !world || !entity)
        return commands;
    annelid::Entity* occupant = nullptr;
    if (world->CheckPosition(entity->position, occupant) != PositionState::Entity)
        return commands;
    if (auto* head = CastTo<Head>(occupant))
        commands.push_back(std::make_unique<WormDoneCommand>(*world, *head, &transform()));
    return commands;
}

}  // namespace annelid
