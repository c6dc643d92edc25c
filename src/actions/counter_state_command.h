#pragma once

#include <cstdint>

#include "commands/command.h"
#include "power/power_counter.h"
#include "world/world.h"

namespace annelid {

// Gives a counter back an earlier count. Made with `storeState` it is a snapshot
// that puts back both the count and the count before the latest step; without,
// undo puts back the count from before the counter's latest step.
class CounterStateCommand : public Command {
public:
    CounterStateCommand(World& world, PowerCounter& counter, bool storeState)
        : counter(counter),
          oldCounter(storeState ? counter.currentCount : counter.lastPowerState),
          storeState(storeState),
          lastPowerState(counter.lastPowerState),
          world(world) {}

    PowerCounter& counter;
    int32_t oldCounter;
    bool storeState;
    int32_t lastPowerState;
    World& world;

    void Prepare() override {}
    void Execute() override {
        if (storeState)
            Unexecute();
    }
    void Unexecute() override {
        counter.currentCount = oldCounter;
        if (storeState)
            counter.lastPowerState = lastPowerState;
    }
    void Done() override {}
    std::string_view TypeName() const override { return "CounterStateCommand"; }
};

}  // namespace annelid
