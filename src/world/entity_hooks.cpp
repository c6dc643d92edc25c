/*
 * Looks up one interface on the entity's own object per call and keeps no pointer, so parts added
 * or removed later are noticed.
 */
#include "world/entity_hooks.h"

#include "host/core/game_object.h"
#include "world/entity.h"

namespace annelid {

void MakeWhole(Entity& entity) {
    if (auto* destructible = entity.gameObject().GetComponent<IDestructibleState>()) {
        // The entity's own flag is left to the destructible here.
        destructible->Destroyed(false);
    } else {
        entity.destroyed = false;
    }
}

void SendToGoal(Entity& entity, host::Transform* goal) {
    if (auto* motion = entity.gameObject().GetComponent<IGoalMotion>())
        motion->MoveToGoal(goal);
}

std::optional<std::string> CurrentLook(const Entity& entity) {
    if (const auto* look = entity.gameObject().GetComponent<IWormLook>())
        return look->CurrentMaterial();
    // Differs from an empty name, which means the default look.
    return std::nullopt;
}

void UpdateLook(Entity& entity, const std::string& material) {
    if (auto* look = entity.gameObject().GetComponent<IWormLook>())
        look->UpdateMaterial(material);
}

}  // namespace annelid
