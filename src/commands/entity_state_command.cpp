/*
 * Writes the saved state back, the same way for Execute and Unexecute, while the entity is out of
 * the cell table.
 */
#include "commands/entity_state_command.h"

#include "host/core/game_object.h"
#include "world/entity_hooks.h"

namespace annelid {

void EntityStateCommand::Restore() {
    entity.direction = direction;
    entity.position = position;
    entity.cells = cells;
    entity.gameObject().SetActive(true);
    MakeWhole(entity);
}

}  // namespace annelid
