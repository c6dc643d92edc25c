/*
 * Both controllers turn a shove into a PushableCommand for the entity on their own object. Without
 * an entity they return null, which WormController::HandleEntity leaves out of the turn's
 * commands.
 */
#include "movement/pushable_controller.h"

#include "commands/pushable_command.h"

namespace annelid {

std::unique_ptr<Command> PushableController::GetMovementCommand(World& w, host::Int2 direction) {
    annelid::Entity* e = Entity();
    if (!e)
        return nullptr;
    return std::make_unique<PushableCommand>(w, *e, direction);
}

std::unique_ptr<Command> PushableWormPartController::GetMovementCommand(World& w, host::Int2 direction) {
    annelid::Entity* e = Entity();
    if (!e)
        return nullptr;
    return std::make_unique<PushableCommand>(w, *e, direction);
}

}  // namespace annelid
