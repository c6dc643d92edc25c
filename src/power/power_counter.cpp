#include "power/power_counter.h"

#include <algorithm>
#include <cstdint>

namespace annelid {

// A negative size breaks a rule of the level data; it counts as 0 rather than
// dividing by zero. Wide arithmetic, so the largest size does not overflow.
void PowerCounter::Count() {
    lastPowerState = currentCount;
    const int64_t period = int64_t{std::max(countSize, 0)} + 1;
    currentCount = static_cast<int32_t>((int64_t{currentCount} + 1) % period);
}

// Only the first reach of a move steps. A state-only evaluation never does: after
// an undo the restored count must be shown, not moved on, and no command would
// ever put that extra step back.
bool PowerCounter::StepsThisExpansion() const {
    return timesExecuted <= 0 && evaluation == EvaluationKind::WithCommands;
}

bool PowerCounter::CanPower() {
    if (StepsThisExpansion()) {
        Count();
        stepToRecord_ = true;
    }
    return currentCount == countSize;
}

void PowerCounter::ExpandSignal(World& world, TransmitterSet& result) {
    if (CanPower())
        PowerTransmitter::ExpandSignal(world, result);
}

}  // namespace annelid
