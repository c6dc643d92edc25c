#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/core/multicast.h"
#include "host/core/registry.h"
#include "progression/level_slot_info.h"
#include "progression/slot_label.h"

namespace annelid {

// One level on the world map: its place in the progression graph, its state,
// and its two looks. Completing it opens the children whose parents allow it.
class LevelSlot : public host::Component {
public:
    int32_t ID = 0;           // key in the save record; unique and stable
    int32_t levelNumber = 0;  // shown on the label and in the level menu
    int32_t zone = 0;         // biome, 0 to 4
    // The slot's own state for the whole run; the save record refers to this object.
    std::shared_ptr<LevelSlotInfo> info = std::make_shared<LevelSlotInfo>();
    bool is_first = false;
    bool mustUnlockAll = false;
    bool endSection = false;
    bool endSubSection = false;
    // The level file, relative to the levels folder.
    std::string levelPrefab;
    std::vector<LevelSlot*> childs;
    // The exact mirror of `childs` across the graph.
    std::vector<LevelSlot*> parents;
    host::GameObject* complete_obj = nullptr;
    host::GameObject* incomplete_obj = nullptr;
    SlotLabel* textObj = nullptr;
    // Run when the player completes the level, not when completion is restored.
    host::Multicast<> OnComplete;

    static void Describe(host::ComponentFields<LevelSlot>& f);

    // Shows the slot at full size, locked or not, then its completion look.
    void UpdateLockState();
    void UpdateCompleteState();
    void CheckUnlock();
    // `justUnlocked`: completed by play now, so the completion hooks run.
    void MarkComplete(bool justUnlocked);
    // Never clears an unlocked flag that is already set.
    void Restore(const LevelSlotInfo& stored);
    void Reset();
    void UpdateLevelNumber();

    void AddChild(LevelSlot& slot);
    void RemoveChild(LevelSlot& slot);
    void RemoveChilds();
    bool ContainsChild(const LevelSlot& slot) const;
    void AddParent(LevelSlot& slot);
    void RemoveParent(LevelSlot& slot);

protected:
    void Start() override { UpdateLockState(); }
};

}  // namespace annelid
