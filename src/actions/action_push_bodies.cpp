/*
 * When powered while retracted, puts the move commands of the row ahead first and the expand
 * command after them in one list. The shape is worked out before those commands run, so the movers
 * count as passable and the cells they will land on as stops.
 */
#include "actions/action_push_bodies.h"

#include <unordered_set>

#include "host/core/game_object.h"

namespace annelid {

void ActionPushBodies::OnStart() {
    ActionExpand::OnStart();
    pushable = controller;
}

CommandList ActionPushBodies::GetCommands(bool isPowered, bool wasPowered) {
    if (!isPowered)
        return Action::GetCommands(false, wasPowered);
    CommandList commands;
    if (!entity || !world)
        return commands;
    const host::Int2 dir = entity->direction;
    EntitySet whiteList{entity};
    // The row moves one cell only: the piston may grow into the cells the row
    // leaves, never into the ones it moves onto.
    std::unordered_set<host::Int2> arrivals;
    std::vector<MovementController*> movers;
    if (!expanded) {
        movers = GetNearbyControllers(dir);
        for (MovementController* mover : movers) {
            if (auto command = mover->GetMovementCommand(*world, dir))
                commands.push_back(std::move(command));
            for (Entity* moved : mover->GetEntities()) {
                whiteList.insert(moved);
                // With facing (1, 0), a one-cell mover at (3, 0) adds (4, 0), so a piston at (2,
                // 0) grows into (3, 0) and stops there.
                for (host::Int2 c : moved->Cells())
                    arrivals.insert(moved->position + c + dir);
            }
        }
    }
    for (auto& command : GetExpandCommand(true, whiteList, arrivals))
        commands.push_back(std::move(command));
    if (!movers.empty())
        world->UpdatePower(false);
    return commands;
}

}  // namespace annelid
