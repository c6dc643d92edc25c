#pragma once

#include "host/core/component.h"
#include "power/transmitter_set.h"
#include "world/entity.h"
#include "world/world.h"

namespace annelid {

class PowerTransmitterPluggable;

// A way for a pluggable node to reach more neighbours than its sockets touch. It
// sits on the node's object and attaches itself to the node when created.
class TransmissionMethod : public host::Component {
public:
    annelid::Entity* _entity = nullptr;
    PowerTransmitterPluggable* transmitter = nullptr;

    annelid::Entity* Entity();
    // Adds the nodes this method reaches to `powered` and returns it.
    virtual TransmitterSet& ExpandSignal(World& world, TransmitterSet& powered) = 0;

protected:
    void Awake() override;
};

}  // namespace annelid
