#pragma once

#include <cstdint>
#include <vector>

#include "host/core/registry.h"
#include "power/transmission_method.h"

namespace annelid {

class PowerTransmitter;

// A wireless link: reaches the node of every other wireless link of the level
// within a Manhattan distance of this link's own `distance` - 1. Nothing blocks
// it, and two links with different distances may reach each other one way only.
class WirelessTransmission : public TransmissionMethod {
public:
    int32_t distance = 3;

    static void Describe(host::ComponentFields<WirelessTransmission>& f) {
        f.Field("distance", &WirelessTransmission::distance);
    }

    // In the order of the level's wireless list.
    std::vector<PowerTransmitter*> GetWirelesNeigh();
    TransmitterSet& ExpandSignal(World& world, TransmitterSet& powered) override;
};

}  // namespace annelid
