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

TransmitterSet PowerTransmitterMystic::ExpandSignal(World& world) {
    if (AllAtPosition())
        return PowerTransmitter::ExpandSignal(world);
    return {};
}

}  // namespace annelid
