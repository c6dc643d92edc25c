#include "headless/power_trace.h"

#include "host/core/game_object.h"

namespace annelid {

std::string TracingPowerNetwork::Describe(const PowerManager& manager, std::string_view what) {
    std::string line = "power " + std::string(what) + ": ";
    if (manager.LastReached().Empty())
        return line + "reached nothing";
    line += "reached";
    bool first = true;
    for (const PowerTransmitter* node : manager.LastReached()) {
        line += (first ? " " : ", ") + node->gameObject().Name() + (node->isPowered ? " on" : " off");
        first = false;
    }
    return line;
}

void TracingPowerNetwork::Setup(host::GameObject& worldObject) {
    manager_->Setup(worldObject);
    sink_(Describe(*manager_, "at setup"));
}

std::vector<CommandBatch> TracingPowerNetwork::UpdateSignals(bool firstIteration) {
    std::vector<CommandBatch> batches = manager_->UpdateSignals(firstIteration);
    sink_(Describe(*manager_, firstIteration ? "after the move" : "again") + " (" +
          std::to_string(batches.size()) + (batches.size() == 1 ? " batch)" : " batches)"));
    return batches;
}

void TracingPowerNetwork::UpdateSignalSate(bool firstIteration) {
    manager_->UpdateSignalSate(firstIteration);
    sink_(Describe(*manager_, "states only"));
}

}  // namespace annelid
