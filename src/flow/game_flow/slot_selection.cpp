#include "flow/game_flow/slot_selection.h"

#include "progression/level_slot.h"

namespace annelid {

void SlotSelection::SetCurrentSlot(LevelSlot* slot) {
    if (slot && !slot->info->unlocked)
        return;
    current_ = host::Ref<LevelSlot>(slot);
}

void SlotSelection::MarkComplete() {
    if (LevelSlot* slot = current_.Get())
        slot->MarkComplete(true);
}

bool SlotSelection::Choose(LevelSlot& slot) {
    if (!processing_ || !slot.info->unlocked)
        return false;
    SetCurrentSlot(&slot);
    if (load_)
        load_(&slot);
    return true;
}

}  // namespace annelid
