#pragma once

#include <functional>
#include <vector>

#include "flow/flow_seams.h"
#include "flow/game_state.h"
#include "host/core/component.h"
#include "host/core/life.h"
#include "host/core/object_template.h"
#include "host/core/routine.h"
#include "level/level_seams.h"
#include "persistence/save_data.h"

namespace annelid {

class AnimationSceneManager;
class LevelManager;
class LevelSlot;

// The top of the game's control: what the player sees after start (the intro,
// the world map, or the level left unfinished last time), and every entry into
// and exit from a level behind a covered screen. It sits beside the level loop,
// the slot manager, the scene manager and the game state, and starts last.
class GameManager : public host::Component,
                    public IGameState,
                    public ISaveListener,
                    public ILevelFlow,
                    public ILevelEvents {
public:
    // The level template of a slot; null when it has none (it cannot be entered).
    using SlotLevel = std::function<const host::ObjectTemplate*(const LevelSlot& slot)>;
    // Puts the looks and animations under a level's root before any of it starts.
    using Dressing = std::function<void(host::GameObject& root)>;

    static constexpr int kStartOrder = 1000;

    IFlowCamera* cam = nullptr;
    IFlowAudio* audioManager = nullptr;
    // Map camera distance / 10 -> reverb amount.
    std::function<float(float)> reverb;
    LevelManager* levelManager = nullptr;
    GameStateManager* gameStateManager = nullptr;
    AnimationSceneManager* animationSceneManager = nullptr;
    ISlotSelection* levelSlotManager = nullptr;
    host::Ref<host::GameObject> currentLevel;
    // In scene order: the order of every progress operation.
    std::vector<LevelSlot*> levelSlots;
    bool isLoading = false;

    SlotLevel slotLevel;
    Dressing dressLevel;
    // False for a level played on its own: the record is read and initialised
    // in memory, nothing is resumed or played first, and nothing is written.
    bool keepsProgress = true;
    // Saves wait (the latest one kept) until ReleaseSaves: a run that must
    // check a request first writes nothing if it refuses it.
    bool deferSaves = false;
    void ReleaseSaves();
    // Told when the end of a level is accepted, before the screen covers.
    std::function<void(bool completed)> onLevelLeaving;
    // Told once a level has been left and the map is back (the screen may
    // still be uncovering).
    std::function<void(bool completed)> onLevelLeft;

    bool Loadedlevel() const;

    void LoadLevel(LevelSlot* slot);
    void LoadLevel(const host::ObjectTemplate* levelTemplate, LevelSlot* levelSlot, bool fast);
    void UnloadLevel(bool completed) override;
    void CheckSaveState();
    bool RestoreSaveData(SaveData& saveData);
    void Reset();
    void RestartProgress(bool force);
    void UnlockAllLevels();

    void UpdateState(UIState stateUI, GameState stateGame) override;
    void OnSaveInitialized(SaveData&) override {}
    void OnSaveUpdated(SaveData&) override {}
    void OnSaveVersionUpdated(SaveData&) override {}
    void OnLevelLoaded() override {}
    // Every move the player makes counts, also one undone later.
    void OnPlayerMove() override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Prepare(const host::ObjectTemplate& levelTemplate);
    host::Routine PrepareLevel(const host::ObjectTemplate& levelTemplate);
    void EnterLevelState();
    void Ready();
    void Leave(bool completed);
    void UnloadLevelAux(bool completed);
    void OnLevelUnloaded();
    void SetSlotProcessing(bool on);
    void SetMenuVolume(float volume);
    void SaveGame();
    void TurnMapTo(const LevelSlot& slot);
    GameState CurrentGameState() const;
    UIState CurrentUIState() const;

    bool listening_ = false;
    bool savePending_ = false;
};

}  // namespace annelid
