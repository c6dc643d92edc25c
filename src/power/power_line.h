#pragma once

#include "power/power_transmitter.h"

namespace annelid {

// A power line: its `source` lists every cell it covers. Power enters from a node
// that feeds the grid on one of those cells and leaves into every node that takes
// grid power there. A line covers its whole run, so lines never feed each other.
class PowerLine : public PowerTransmitter {
public:
    void ExpandSignal(World& world, TransmitterSet& result) override;
    void OnPowered() override {}
};

}  // namespace annelid
