#include "progression/register_progression_components.h"

#include "progression/hex_sphere.h"
#include "progression/level_slot.h"
#include "progression/level_slot_manager.h"
#include "progression/slot_label.h"

namespace annelid {

void RegisterProgressionComponents(host::ComponentRegistry& registry) {
    registry.Add<LevelSlot>("LevelSlot");
    registry.Add<SlotLabel>("SlotLabel");
    registry.Add<LevelSlotManager>("LevelSlotManager");
    registry.Add<HexSphere>("HexSphere");
}

}  // namespace annelid
