#pragma once

#include "host/core/multicast.h"

namespace annelid {

// Called with a node's new powered state: once with false when an evaluation
// starts, then once more with the final state if the evaluation reached the node.
using StateListener = host::Multicast<bool>;

// Told a node's powered state; the last call of an evaluation is the state.
class IPowerEvents {
public:
    virtual ~IPowerEvents() = default;
    virtual void OnPowered(bool state) = 0;
};

// Told whether a button lets power through, each time the button is expanded.
class IButtonEvents {
public:
    virtual ~IButtonEvents() = default;
    virtual void OnActive(bool active) = 0;
};

}  // namespace annelid
