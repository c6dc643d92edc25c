#include "power/power_transmitter_pluggable.h"

#include <algorithm>

#include "host/core/game_object.h"
#include "power/transmission_method.h"

namespace annelid {

void PowerTransmitterPluggable::AddTransmissionMethod(TransmissionMethod& method) {
    method.transmitter = this;
    if (std::find(transmissions.begin(), transmissions.end(), &method) == transmissions.end())
        transmissions.push_back(&method);
}

// The order in which an object's components are created is the author's, so the
// node also collects the methods that were there before it.
void PowerTransmitterPluggable::Awake() {
    for (TransmissionMethod* method : gameObject().GetComponents<TransmissionMethod>()) {
        if (!method->transmitter)
            AddTransmissionMethod(*method);
    }
}

void PowerTransmitterPluggable::ExpandSignal(World& world, TransmitterSet& result) {
    if (!Carries())
        return;
    PowerTransmitter::ExpandSignal(world, result);
    for (TransmissionMethod* method : transmissions)
        method->ExpandSignal(world, result);
}

}  // namespace annelid
