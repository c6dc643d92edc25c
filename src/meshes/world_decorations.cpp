/*
 * Ties the object's active state to the save data's decoration flag, listening from Awake until
 * OnDestroy.
 */
#include "meshes/world_decorations.h"

#include "host/core/game_object.h"
#include "persistence/save_manager.h"

namespace annelid {

void WorldDecorations::Awake() {
    SaveManager::AddListener(*this);
    registered_ = true;
    // Data that already exists is applied at once; otherwise the first listener callback does it.
    if (SaveData* data = SaveManager::SaveData())
        Apply(*data);
}

void WorldDecorations::OnDestroy() {
    if (registered_)
        SaveManager::RemoveListener(*this);
    registered_ = false;
}

void WorldDecorations::Apply(const SaveData& data) {
    gameObject().SetActive(data.decoration);
}

}  // namespace annelid
