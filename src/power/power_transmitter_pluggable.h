#pragma once

#include <vector>

#include "power/power_transmitter.h"

namespace annelid {

class TransmissionMethod;

// A node that reaches farther than its sockets: every transmission method on its
// object (a laser, a wireless link) adds the nodes it reaches to the expansion.
class PowerTransmitterPluggable : public PowerTransmitter {
public:
    std::vector<TransmissionMethod*> transmissions;

    // Adding a method twice keeps one entry.
    void AddTransmissionMethod(TransmissionMethod& method);
    void ExpandSignal(World& world, TransmitterSet& result) override;
    void OnPowered() override {}

protected:
    // Methods added to the object before this node attach here.
    void Awake() override;
};

// A machine's node: a relay, a source, a NOT source, or the node of a machine's actions.
class PowerMachine : public PowerTransmitterPluggable {
public:
    void OnPowered() override {}
};

}  // namespace annelid
