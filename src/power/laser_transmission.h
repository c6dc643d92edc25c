#pragma once

#include <cstdint>
#include <vector>

#include "host/core/int2.h"
#include "host/core/registry.h"
#include "power/transmission_method.h"

namespace annelid {

class PowerTransmitter;

// Beams along fixed grid directions: each passes free cells and transparent
// entities and stops at terrain or at the first opaque entity, powering every node
// whose source cell it hits on the way. It records how far each beam ran.
class LaserTransmission : public TransmissionMethod {
public:
    // Grid directions, not turned with the entity's facing.
    std::vector<host::Int2> directions;
    // Beams test the distances 1 ... laserLimit - 1.
    int32_t laserLimit = 20;
    // Per direction: the distance of the last non-free cell the latest walk met, 0 for none.
    std::vector<int32_t> lastTargets;

    static void Describe(host::ComponentFields<LaserTransmission>& f) {
        f.Field("directions", &LaserTransmission::directions)
            .Field("laserLimit", &LaserTransmission::laserLimit);
    }

    // The nodes the beams hit, in the order met (a node hit twice is listed twice).
    std::vector<PowerTransmitter*> GetNeigh(World& world);
    TransmitterSet& ExpandSignal(World& world, TransmitterSet& powered) override;
};

}  // namespace annelid
