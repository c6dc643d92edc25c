#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "level/level_seams.h"
#include "power/power_manager.h"

namespace annelid {

// The game's power manager with a line after every evaluation: the nodes it
// reached, in the order reached, each with the powered state it ended in.
class TracingPowerNetwork final : public IPowerNetwork {
public:
    TracingPowerNetwork(PowerManager& manager, std::function<void(std::string_view)> sink)
        : manager_(&manager), sink_(std::move(sink)) {}

    void Setup(host::GameObject& worldObject) override;
    void Clear() override { manager_->Clear(); }
    std::vector<CommandBatch> UpdateSignals(bool firstIteration) override;
    void UpdateSignalSate(bool firstIteration) override;

    // "power <what>: reached a on, b off" for the latest evaluation.
    static std::string Describe(const PowerManager& manager, std::string_view what);

private:
    PowerManager* manager_;
    std::function<void(std::string_view)> sink_;
};

}  // namespace annelid
