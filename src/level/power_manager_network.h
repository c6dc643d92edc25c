/*
 * Adapts PowerManager to the IPowerNetwork interface by forwarding each call with its arguments
 * and result unchanged, keeping no signal state of its own.
 */
#pragma once

#include "level/level_seams.h"
#include "power/power_manager.h"

namespace annelid {

// The level loop's view of the game's power manager.
class PowerManagerNetwork final : public IPowerNetwork {
public:
    explicit PowerManagerNetwork(PowerManager& manager) : manager_(&manager) {}

    void Setup(host::GameObject& worldObject) override { manager_->Setup(worldObject); }
    void Clear() override { manager_->Clear(); }
    std::vector<CommandBatch> UpdateSignals(bool firstIteration) override {
        return manager_->UpdateSignals(firstIteration);
    }
    void UpdateSignalSate(bool firstIteration) override { manager_->UpdateSignalSate(firstIteration); }

private:
    // Borrowed, so the manager has to outlive this adapter.
    PowerManager* manager_;
};

}  // namespace annelid
