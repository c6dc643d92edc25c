/*
 * Registers the slot and label types by name; WorldTemplate asks for "LevelSlot" with the same
 * string.
 */
#include "progression/register_progression_components.h"

#include "progression/level_slot.h"
#include "progression/slot_label.h"

namespace annelid {

void RegisterProgressionComponents(host::ComponentRegistry& registry) {
    registry.Add<LevelSlot>("LevelSlot");
    registry.Add<SlotLabel>("SlotLabel");
}

}  // namespace annelid
