#pragma once

#include <memory>
#include <vector>

#include "achievements/achievement_controller.h"
#include "achievements/achievement_listener.h"
#include "host/core/component.h"

namespace annelid {

// The game's entry point to achievements. The component drives the controller
// from the scene; its state and operations are class-wide, so any part of the
// game can unlock or ask.
class AchievementManager : public host::Component {
public:
    static std::unique_ptr<AchievementController> controller;
    static std::vector<IAchievementListener*> listeners;

    static void AddListener(IAchievementListener& listener) { listeners.push_back(&listener); }
    static void RemoveListener(IAchievementListener& listener);
    // Tells the listeners whenever the controller asks for it; with the local
    // controller that is every call, also for an achievement unlocked before.
    static void Unlock(Achievement ID);
    static bool IsUnlocked(Achievement ID);
    // Clears every achievement, then lets the listeners show the cleared state.
    static void Reset();

protected:
    // Puts the local controller in place and loads the file.
    void Awake() override;
    void Start() override { NotifyInitialized(); }
    void Update() override;

private:
    static void NotifyInitialized();
};

}  // namespace annelid
