#pragma once

#include "commands/command.h"
#include "host/core/component.h"
#include "host/core/multicast.h"
#include "host/core/registry.h"
#include "power/power_transmitter.h"
#include "power/powered_action.h"

namespace annelid {

// What a powered machine does: hung on one power node, it turns the node's state
// in each evaluation into undoable commands, which the level loop plays later.
class Action : public host::Component, public IPoweredAction {
public:
    // The node this action hangs on; it may sit on another object.
    PowerTransmitter* transmitter = nullptr;
    // Raised with the action whenever it made at least one command.
    host::Multicast<Action&> onUpdate;

    template <class T>
    static void Describe(host::ComponentFields<T>& f) {
        f.template Field<PowerTransmitter*>("transmitter", &T::transmitter);
    }

    CommandList GetCommands(bool isPowered, bool wasPowered) override;

protected:
    // The node must know its actions before the power network is set up.
    void Start() override;
    virtual void OnStart() {}
    virtual CommandList OnGetCommands(bool isPowered, bool wasPowered) = 0;
};

}  // namespace annelid
