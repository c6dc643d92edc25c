#pragma once

#include "power/power_transmitter_pluggable.h"
#include "world/worm.h"

namespace annelid {

// The node of a worm segment: it conducts while the segment belongs to a chain
// (a head, or a segment with a parent) and has not finished on a goal.
class PowerWormPart : public PowerTransmitterPluggable {
public:
    // The node's entity as a worm segment; null when it is not one.
    annelid::Worm* Worm();

    bool CanTransferPower() override;
    void ExpandSignal(World& world, TransmitterSet& result) override;
    void OnPowered() override {}

private:
    // A segment never changes its kind, so the casts are made once.
    annelid::Worm* worm_ = nullptr;
    bool isHead_ = false;
};

}  // namespace annelid
