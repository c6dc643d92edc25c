#include "app/planet_selection.h"

namespace annelid {

bool PlanetSelection::Choose(LevelSlot& slot) {
    if (!Processing() || !slot.info->unlocked)
        return false;
    manager_.SetCurrentSlot(&slot);
    if (manager_.LoadLevel)
        manager_.LoadLevel(slot);
    return true;
}

}  // namespace annelid
