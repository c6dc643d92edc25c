#include "power/wireless_transmission.h"

#include "power/power_transmitter_pluggable.h"
#include "power/wireless_transmissions.h"

namespace annelid {

std::vector<PowerTransmitter*> WirelessTransmission::GetWirelesNeigh() {
    std::vector<PowerTransmitter*> result;
    annelid::Entity* self = Entity();
    if (!self)
        return result;
    std::vector<size_t> near;
    WirelessTransmissions::Near(self->position, distance > 0 ? distance - 1 : -1, near);
    const auto& list = WirelessTransmissions::List();
    for (size_t i : near) {
        WirelessTransmission* m = list[i];
        if (m == this || !m->transmitter)
            continue;
        if (m->transmitter->Carries())
            result.push_back(m->transmitter);
    }
    return result;
}

TransmitterSet& WirelessTransmission::ExpandSignal(World&, TransmitterSet& powered) {
    // Add() drops nodes the sockets already found.
    for (PowerTransmitter* pt : GetWirelesNeigh())
        powered.Add(pt);
    return powered;
}

}  // namespace annelid
