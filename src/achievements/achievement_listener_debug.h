#pragma once

#include "achievements/achievement_listener.h"
#include "host/core/component.h"

namespace annelid {

// Writes every initialisation and unlock to the log, for checking the wiring.
class AchievementListenerDebug : public host::Component, public IAchievementListener {
public:
    void OnInitialized() override;
    void OnUnlock(Achievement id) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool registered_ = false;
};

}  // namespace annelid
