#include "power/power_transmitter_mystic.h"

#include "host/core/scene.h"

namespace annelid {

void PowerTransmitterMystic::Start() {
    mystics = scene().FindAll<PowerTransmitterMystic>();
}

bool PowerTransmitterMystic::AtPosition() {
    annelid::Entity* self = Entity();
    return self && self->position == targetPos;
}

// Before its first frame a crystal knows no others; it then answers for itself alone.
bool PowerTransmitterMystic::AllAtPosition() {
    if (mystics.empty())
        return AtPosition();
    for (PowerTransmitterMystic* mystic : mystics) {
        if (!mystic->AtPosition())
            return false;
    }
    return true;
}

void PowerTransmitterMystic::ExpandSignal(World& world, TransmitterSet& result) {
    if (AllAtPosition())
        PowerTransmitter::ExpandSignal(world, result);
}

}  // namespace annelid
