/*
 * Copies a worm segment's state on construction and writes that same copy back on both run and
 * undo.
 */
#include "commands/worm_state_command.h"

#include "host/core/game_object.h"
#include "world/entity_hooks.h"

namespace annelid {

WormStateCommand::WormStateCommand(World& world, Worm& worm)
    : worm(worm),
      world(world),
      direction(worm.direction),
      position(worm.position),
      parent(worm.parent),
      child(worm.child),
      color(CurrentLook(worm)),
      first(worm._first),
      id(worm.id),
      inUse(worm.inUse) {}

void WormStateCommand::Restore() {
    // Not taken from the copy: a restored segment is uncompleted and active whatever it was
    // before.
    worm.completed = false;
    worm.direction = direction;
    worm.position = position;
    // Only this segment's side of the links is written; its neighbours need their own restore for
    // the chain to agree.
    worm.parent = parent;
    worm.child = child;
    worm._first = first;
    worm.id = id;
    worm.inUse = inUse;
    worm.gameObject().SetActive(true);
    MakeWhole(worm);
    SendToGoal(worm, nullptr);
    UpdateLook(worm, color.value_or(std::string()));
}

}  // namespace annelid
