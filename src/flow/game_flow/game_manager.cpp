#include "flow/game_flow/game_manager.h"

#include "achievements/achievement_manager.h"
#include "flow/game_flow/animation_scene_manager.h"
#include "host/core/game_object.h"
#include "host/core/scene.h"
#include "input/global_input.h"
#include "level/level_manager.h"
#include "persistence/save_manager.h"
#include "persistence/statistics_manager.h"
#include "progression/level_slot.h"

namespace annelid {

bool GameManager::Loadedlevel() const {
    return CurrentGameState() == GameState::Level;
}

GameState GameManager::CurrentGameState() const {
    return gameStateManager ? gameStateManager->GameState() : GameState::Menu;
}

UIState GameManager::CurrentUIState() const {
    return gameStateManager ? gameStateManager->UIState() : UIState::Disabled;
}

void GameManager::Start() {
    if (!levelManager)
        levelManager = gameObject().GetComponent<LevelManager>();
    if (!gameStateManager)
        gameStateManager = gameObject().GetComponent<GameStateManager>();
    if (!animationSceneManager)
        animationSceneManager = gameObject().GetComponent<AnimationSceneManager>();
    levelSlots = scene().FindAll<LevelSlot>(true);
    SetMenuVolume(1.0f);
    if (gameStateManager)
        gameStateManager->AddGameStateListener(*this);
    if (levelManager)
        levelManager->AddListener(*this);
    GlobalInput::InputMode = InputMode::Alt;
    if (levelSlotManager)
        levelSlotManager->SetLoadLevel([this](LevelSlot* slot) { LoadLevel(slot); });
    SaveManager::AddListener(*this);
    listening_ = true;
    CheckSaveState();
}

void GameManager::OnDestroy() {
    if (listening_)
        SaveManager::RemoveListener(*this);
    listening_ = false;
}

void GameManager::Update() {
    if (CurrentGameState() == GameState::Level || !audioManager || !reverb || !cam)
        return;
    audioManager->SetReverb(reverb(cam->OrbitDistance() / 10.0f));
}

void GameManager::SetMenuVolume(float volume) {
    if (audioManager)
        audioManager->SetMenuVolume(volume);
}

void GameManager::SetSlotProcessing(bool on) {
    if (levelSlotManager)
        levelSlotManager->SetProcessing(on);
}

void GameManager::SaveGame() {
    if (!keepsProgress)
        return;
    if (deferSaves) {
        savePending_ = true;
        return;
    }
    savePending_ = false;
    SaveManager::SaveGame();
}

void GameManager::ReleaseSaves() {
    if (savePending_ && !deferSaves)
        SaveGame();
}

void GameManager::TurnMapTo(const LevelSlot& slot) {
    if (cam)
        cam->OrbitVector(-slot.transform().Position());
}

void GameManager::CheckSaveState() {
    SaveData& saveData = SaveManager::LoadSave();
    const bool initialized = saveData.initialized;
    saveData.Initialize(levelSlots);
    SetMenuVolume(0.0f);
    // A level played on its own starts at once; the record only lends it the settings.
    if (!keepsProgress)
        return;
    float menuVolume = 0.0f;
    if (initialized) {
        if (!RestoreSaveData(saveData)) {
            if (cam) {
                cam->StartScreenTransition([this] { SetSlotProcessing(false); },
                                           [this] { SetSlotProcessing(true); }, false, true);
            }
            menuVolume = 1.0f;
        }
    } else {
        if (saveData.firstAnimation)
            return;
        if (animationSceneManager)
            animationSceneManager->PlayIntro();
        saveData.firstAnimation = true;
        SaveGame();
        menuVolume = 1.0f;
    }
    SetMenuVolume(menuVolume);
}

bool GameManager::RestoreSaveData(SaveData& saveData) {
    LevelSlot* firstOpen = nullptr;
    LevelSlot* resume = nullptr;
    if (!saveData.level)
        saveData.level.emplace();
    for (LevelSlot* slot : levelSlots) {
        if (auto* stored = saveData.level->Find(slot->ID); stored && *stored) {
            slot->Restore(**stored);
            slot->UpdateLockState();
            if (slot->info->complete)
                slot->MarkComplete(false);
        }
        if (!firstOpen && slot->info->unlocked && !slot->info->complete)
            firstOpen = slot;
        (*saveData.level)[slot->ID] = slot->info;
        if (slot->ID == saveData.currentLevel)
            resume = slot;
    }
    if (resume) {
        LoadLevel(slotLevel ? slotLevel(*resume) : nullptr, resume, true);
        // A level that can no longer be built is not in progress any more: the
        // map is shown as if none were.
        if (isLoading)
            return true;
        saveData.currentLevel = kNoLevel;
    }
    if (firstOpen)
        TurnMapTo(*firstOpen);
    return false;
}

void GameManager::LoadLevel(LevelSlot* slot) {
    if (!slot)
        return;
    // A locked slot is never entered, whoever asks.
    if (!slot->info->unlocked)
        return;
    LoadLevel(slotLevel ? slotLevel(*slot) : nullptr, slot, false);
}

void GameManager::LoadLevel(const host::ObjectTemplate* levelTemplate, LevelSlot* levelSlot, bool fast) {
    if (isLoading || !levelTemplate || CurrentGameState() == GameState::Level)
        return;
    isLoading = true;
    if (gameStateManager)
        gameStateManager->UpdateState(UIState::Disabled, CurrentGameState());
    if (levelSlot && keepsProgress) {
        if (SaveData* record = SaveManager::SaveData()) {
            record->currentLevel = levelSlot->ID;
            SaveGame();
        }
    }
    if (levelManager)
        levelManager->CanPlay(false);
    if (levelSlotManager)
        levelSlotManager->SetCurrentSlot(levelSlot);
    SetSlotProcessing(false);
    const host::ObjectTemplate* chosen = levelTemplate;
    auto prepare = [this, chosen] { Prepare(*chosen); };
    auto ready = [this] { Ready(); };
    if (cam) {
        cam->StartScreenTransition(prepare, ready, !fast && levelSlot, levelSlot != nullptr);
    } else {
        prepare();
        ready();
    }
}

void GameManager::Prepare(const host::ObjectTemplate& levelTemplate) {
    StartRoutine(PrepareLevel(levelTemplate));
    EnterLevelState();
}

host::Routine GameManager::PrepareLevel(const host::ObjectTemplate& levelTemplate) {
    host::GameObject& root =
        scene().Instantiate(levelTemplate, host::Vec3(0.0f), host::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (dressLevel)
        dressLevel(root);
    currentLevel = host::Ref<host::GameObject>(&root);
    co_await host::NextFixedStep{};
    // Left before it was set up (the game shut down under the cover).
    if (!currentLevel || !levelManager)
        co_return;
    levelManager->StartLevel(*currentLevel, this);
    // The level number goes to the level menu once there is one.
}

void GameManager::EnterLevelState() {
    SetSlotProcessing(false);
    if (audioManager)
        audioManager->SetTargetMenu(0.0f);
    if (gameStateManager)
        gameStateManager->UpdateState(CurrentUIState(), GameState::Level);
}

void GameManager::Ready() {
    if (levelManager)
        levelManager->CanPlay(true);
    GlobalInput::InputMode = InputMode::Normal;
    isLoading = false;
}

void GameManager::UnloadLevel(bool completed) {
    // Only a loaded level can be left: a stray victory must not complete the
    // slot that happens to be chosen on the map.
    if (isLoading || CurrentGameState() != GameState::Level)
        return;
    isLoading = true;
    if (onLevelLeaving)
        onLevelLeaving(completed);
    GlobalInput::InputMode = InputMode::Alt;
    if (gameStateManager)
        gameStateManager->UpdateState(UIState::Disabled, CurrentGameState());
    if (levelManager)
        levelManager->CanPlay(false);
    auto leave = [this, completed] { Leave(completed); };
    auto after = [this, completed] {
        isLoading = false;
        SetSlotProcessing(true);
        if (onLevelLeft)
            onLevelLeft(completed);
    };
    if (cam) {
        cam->StartScreenTransition(leave, after, true, true);
    } else {
        leave();
        after();
    }
}

void GameManager::Leave(bool completed) {
    UnloadLevelAux(completed);
    OnLevelUnloaded();
    if (levelManager) {
        levelManager->Clear();
        // A turn left half played holds commands on the level's objects.
        levelManager->currentSession.reset();
        if (levelManager->gameManager == this)
            levelManager->gameManager = nullptr;
    }
}

void GameManager::UnloadLevelAux(bool completed) {
    if (host::GameObject* level = currentLevel.Get()) {
        // Out of sight at once: the map is uncovered before the level goes.
        level->SetActive(false);
        scene().Destroy(*level, 1.0);
    }
    currentLevel = host::Ref<host::GameObject>();
    if (SaveData* record = SaveManager::SaveData(); record && keepsProgress)
        record->currentLevel = kNoLevel;
    LevelSlot* slot = levelSlotManager ? levelSlotManager->CurrentSlot() : nullptr;
    if (completed && levelSlotManager)
        levelSlotManager->MarkComplete();
    if (slot)
        TurnMapTo(*slot);
    if (StatisticsManager::instance)
        StatisticsManager::instance->UpdateStatistics();
    SaveGame();
}

void GameManager::OnLevelUnloaded() {
    if (audioManager)
        audioManager->SetTargetMenu(1.0f);
    SetSlotProcessing(true);
    if (gameStateManager)
        gameStateManager->UpdateState(CurrentUIState(), GameState::Menu);
}

void GameManager::Reset() {
    for (LevelSlot* slot : levelSlots) {
        slot->Reset();
        slot->UpdateLockState();
    }
}

void GameManager::RestartProgress(bool force) {
    Reset();
    SaveData* record = SaveManager::SaveData();
    if (record) {
        record->Reset(force);
        record->BuildLevelData(levelSlots);
    }
    SaveGame();
    if (force)
        AchievementManager::Reset();
    CheckSaveState();
}

void GameManager::UnlockAllLevels() {
    for (LevelSlot* slot : levelSlots) {
        slot->info->unlocked = true;
        slot->info->complete = true;
        slot->UpdateLockState();
    }
}

void GameManager::UpdateState(UIState stateUI, GameState stateGame) {
    if (levelManager)
        levelManager->CanPlay(stateUI == UIState::Disabled && !isLoading && stateGame == GameState::Level);
}

void GameManager::OnPlayerMove() {
    if (!keepsProgress)
        return;
    if (StatisticsManager* statistics = StatisticsManager::instance)
        statistics->IncrementStatistic(std::string(StatisticTypes::Keys[0]), 1);
}

}  // namespace annelid
