#include "progression/level_slot_operator.h"

#include "host/core/game_object.h"
#include "progression/level_slot.h"

namespace annelid {

void LevelSlotOperator::Start() {
    slot_ = gameObject().GetComponent<LevelSlot>();
    if (LevelSlot* slot = slot_.Get())
        slot->OnComplete.Add(this, [this] { OnComplete(); });
}

void LevelSlotOperator::OnDestroy() {
    // The slot may outlive its hook (a hook removed while authoring the map).
    if (LevelSlot* slot = slot_.Get())
        slot->OnComplete.Remove(this);
}

}  // namespace annelid
