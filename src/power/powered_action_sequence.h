#pragma once

#include <span>
#include <vector>

namespace annelid {

class PowerTransmitter;

// The nodes with actions of one priority, in collection order; their commands
// make up one batch.
class PoweredActionSequence {
public:
    std::vector<PowerTransmitter*> actions;

    void Add(PowerTransmitter& transmitter) { actions.push_back(&transmitter); }
    void AddRange(std::span<PowerTransmitter* const> list) {
        actions.insert(actions.end(), list.begin(), list.end());
    }
    const std::vector<PowerTransmitter*>& Actions() const { return actions; }
};

}  // namespace annelid
