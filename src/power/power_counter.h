#pragma once

#include <cstdint>
#include <utility>

#include "power/power_transmitter.h"

namespace annelid {

// Counts the moves in which it is reached (one step per move, at the first
// evaluation that reaches it) and passes power on only when the count is full.
class PowerCounter : public PowerTransmitter {
public:
    // The count at which the counter passes power; 0 or more.
    int32_t countSize = 0;
    // 0 ... countSize.
    int32_t currentCount = 0;
    // The count before the latest step.
    int32_t lastPowerState = 0;

    template <class T>
    static void Describe(host::ComponentFields<T>& f) {
        PowerTransmitter::Describe(f);
        f.template Field<int32_t>("countSize", &T::countSize)
            .template Field<int32_t>("currentCount", &T::currentCount)
            .template Field<int32_t>("lastPowerState", &T::lastPowerState);
    }

    // The counting step of an expansion, then whether the count is full.
    bool CanPower();
    // The count was full before the latest step.
    bool CouldPower() const { return countSize == lastPowerState; }
    // One step, whatever the move.
    void Count();
    void ExpandSignal(World& world, TransmitterSet& result) override;
    void OnPowered() override {}
    // Whether the count stepped since the step was last taken for undo; asking
    // takes it, so each step is recorded once.
    bool TakeStepToRecord() { return std::exchange(stepToRecord_, false); }

private:
    bool StepsThisExpansion() const;

    // Set by every step of an expansion, powered or not: the undo must follow
    // each one, whatever the counter's actions see.
    bool stepToRecord_ = false;
};

}  // namespace annelid
