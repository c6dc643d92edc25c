#pragma once

#include <string>
#include <vector>

#include "host/core/game_object.h"
#include "host/core/scene.h"
#include "progression/level_slot.h"

namespace annelid::testing {

// Slots in a headless scene, linked the way the map links them.
class SlotGraph {
public:
    LevelSlot& Add(int32_t id, int32_t zone = 0) {
        host::GameObject& object = scene.NewObject("Slot " + std::to_string(id));
        LevelSlot& slot = object.AddComponent<LevelSlot>();
        slot.ID = id;
        slot.zone = zone;
        slots.push_back(&slot);
        return slot;
    }
    // `child` opens from every one of `parents`.
    LevelSlot& AddChildOf(int32_t id, std::vector<LevelSlot*> parents, bool mustUnlockAll = false) {
        LevelSlot& child = Add(id);
        child.mustUnlockAll = mustUnlockAll;
        for (LevelSlot* parent : parents)
            parent->AddChild(child);
        return child;
    }

    host::Scene scene;
    std::vector<LevelSlot*> slots;
};

}  // namespace annelid::testing
