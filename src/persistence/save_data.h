#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>

#include "host/core/ordered.h"
#include "input/keyboard_input_keys.h"
#include "persistence/audio_data.h"
#include "persistence/statistics.h"
#include "progression/level_slot_info.h"

namespace annelid {

class LevelSlot;
struct SaveData;

// Told when the save record has been initialised, written, or found to carry
// another version.
class ISaveListener {
public:
    virtual ~ISaveListener() = default;
    virtual void OnSaveInitialized(SaveData& data) = 0;
    virtual void OnSaveUpdated(SaveData& data) = 0;
    virtual void OnSaveVersionUpdated(SaveData& data) = 0;
};

// Slot ID -> that slot's state, in the order the entries were first made.
using LevelMap = host::OrderedMap<int32_t, std::shared_ptr<LevelSlotInfo>>;

inline constexpr int32_t kNoLevel = std::numeric_limits<int32_t>::min();

// All progress and the settings that travel with it: one record for the whole
// run, written to the save file. The slots and the listeners share its
// sub-objects, so their changes are in the next save without copying.
struct SaveData {
    static constexpr float SAVE_VERSION = 0.1f;

    float saveVersion = 0.0f;  // nothing assigns it, so every record carries 0
    bool initialized = false;
    std::optional<LevelMap> level;
    int32_t currentLevel = kNoLevel;  // the slot being played, or none
    std::shared_ptr<KeyboardInputKeys> keybindings;
    std::shared_ptr<AudioData> audioData;
    bool firstAnimation = false;
    bool decoration = true;
    std::shared_ptr<Statistics> statistics;

    // Run-time only; the save manager points them at its notifications.
    std::function<void()> OnIntialized;
    std::function<void()> OnSaveVersionUpdated;

    // Fills a fresh record with the slots' states and the default settings, and
    // gives any record its statistics, then tells the listeners.
    void Initialize(std::span<LevelSlot* const> levelSlots);
    void BuildLevelData(std::span<LevelSlot* const> levelSlots);
    void InitializeAudio();
    void InitializeKeyboard();
    // Asks for a new initialisation; with `force` the statistics and the
    // achievements are cleared too.
    void Reset(bool force);
};

}  // namespace annelid
