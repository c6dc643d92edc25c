/*
 * Hands back the address of the world kept in the holder it finds, so the pointer is good only
 * while that holder lives.
 */
#include "actions/level_world.h"

#include "host/core/game_object.h"
#include "host/core/scene.h"
#include "world/world_holder.h"

namespace annelid {

World* FindLevelWorld(const host::Component& component) {
    WorldHolder* holder = component.gameObject().GetComponentInParent<WorldHolder>(true);
    if (!holder)
        holder = component.scene().FindFirst<WorldHolder>(true);
    return holder ? &holder->world : nullptr;
}

}  // namespace annelid
