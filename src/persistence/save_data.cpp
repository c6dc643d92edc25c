/*
 * Fills the save record with its starting state and marks it for a new start. Initialize builds
 * levels, audio and keys only while initialized is false, but it supplies missing statistics and
 * runs the callbacks at every call.
 */
#include "persistence/save_data.h"

#include "achievements/achievement_manager.h"
#include "progression/level_slot.h"

namespace annelid {

void SaveData::Initialize(std::span<LevelSlot* const> levelSlots) {
    if (!initialized) {
        initialized = true;
        BuildLevelData(levelSlots);
        InitializeAudio();
        keybindings = std::make_shared<KeyboardInputKeys>(KeyboardInputKeys::GetDefault());
    }
    if (!statistics)
        statistics = std::make_shared<Statistics>();
    if (OnIntialized)
        OnIntialized();
    if (saveVersion != SAVE_VERSION && OnSaveVersionUpdated)
        OnSaveVersionUpdated();
}

void SaveData::BuildLevelData(std::span<LevelSlot* const> levelSlots) {
    // An existing map is kept: slots in the span replace their entries by ID, and entries for
    // other slots stay.
    if (!level)
        level.emplace();
    for (LevelSlot* slot : levelSlots)
        (*level)[slot->ID] = slot->info;
}

void SaveData::InitializeAudio() {
    audioData = std::make_shared<AudioData>();
}

void SaveData::InitializeKeyboard() {
    keybindings = std::make_shared<KeyboardInputKeys>(KeyboardInputKeys::GetDefault());
}

void SaveData::Reset(bool force) {
    // Clearing the flag makes the next Initialize replace the audio settings and key bindings with
    // defaults.
    initialized = false;
    firstAnimation = false;
    if (force) {
        if (statistics)
            statistics->Reset();
        AchievementManager::Reset();
    }
}

}  // namespace annelid
