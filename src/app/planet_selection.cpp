#include "app/planet_selection.h"

namespace annelid {

bool PlanetSelection::Choose(LevelSlot& slot) {
    if (!Processing() || !slot.info->unlocked)
        return false;
    manager_.SetCurrentSlot(&slot);
    // Heard as the click is: the press, then the way into the level.
    if (manager_.pressedEffect)
        manager_.pressedEffect(1.0f);
    if (manager_.LoadLevel)
        manager_.LoadLevel(slot);
    return true;
}

}  // namespace annelid
