/*
 * Routes unlocks and queries to one controller and passes the results on to the registered
 * listeners. Awake creates and loads the controller, and Start then sends the first notification,
 * so listeners that joined by then read a loaded set. The controller and the listener list are
 * static and shared by the whole game.
 */
#include "achievements/achievement_manager.h"

#include <algorithm>

#include "achievements/achievement_local_controller.h"

namespace annelid {

std::unique_ptr<AchievementController> AchievementManager::controller;
std::vector<IAchievementListener*> AchievementManager::listeners;

namespace {

// Listeners may register or leave while being told; those that leave are
// skipped, those that arrive wait for the next notification.
template <class Call>
void TellListeners(const Call& call) {
    const std::vector<IAchievementListener*> snapshot = AchievementManager::listeners;
    for (IAchievementListener* listener : snapshot) {
        const auto& current = AchievementManager::listeners;
        // Looked up in the live list before each call, because an earlier listener may have
        // removed this one. The pointer is only compared until it is found, so a departed listener
        // is not dereferenced.
        if (std::find(current.begin(), current.end(), listener) != current.end())
            call(*listener);
    }
}

}  // namespace

void AchievementManager::RemoveListener(IAchievementListener& listener) {
    // Removes one entry at most; a listener that is not in the list is ignored.
    auto found = std::find(listeners.begin(), listeners.end(), &listener);
    if (found != listeners.end())
        listeners.erase(found);
}

void AchievementManager::Awake() {
    controller = std::make_unique<AchievementLocalController>();
    controller->Initialize();
}

void AchievementManager::Update() {
    if (controller && controller->Update() == AchievementController::ReturnType::INITIALIZED)
        NotifyInitialized();
}

void AchievementManager::NotifyInitialized() {
    TellListeners([](IAchievementListener& listener) { listener.OnInitialized(); });
}

void AchievementManager::Unlock(Achievement ID) {
    if (controller && controller->UnlockAchievement(ID))
        TellListeners([ID](IAchievementListener& listener) { listener.OnUnlock(ID); });
}

bool AchievementManager::IsUnlocked(Achievement ID) {
    // Before Awake has made a controller, everything counts as locked.
    return controller && controller->AchievementUnlocked(ID);
}

void AchievementManager::Reset() {
    if (controller)
        controller->Reset();
    NotifyInitialized();
}

}  // namespace annelid
