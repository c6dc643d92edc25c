/*
 * Ties a transmission method to the pluggable node on its own object.
 */
#include "power/transmission_method.h"

#include "host/core/game_object.h"
#include "power/power_transmitter_pluggable.h"

namespace annelid {

annelid::Entity* TransmissionMethod::Entity() {
    if (!_entity)
        _entity = gameObject().GetComponent<annelid::Entity>();
    return _entity;
}

void TransmissionMethod::Awake() {
    // Without a node yet, nothing happens here; the node's own Awake() later collects methods
    // whose `transmitter` is still null.
    if (auto* node = gameObject().GetComponent<PowerTransmitterPluggable>())
        node->AddTransmissionMethod(*this);
}

}  // namespace annelid
