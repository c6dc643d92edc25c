#pragma once

#include "host/core/component.h"
#include "host/core/life.h"
#include "host/core/registry.h"
#include "power/power_events.h"
#include "power/power_transmitter.h"

namespace annelid {

// The base of the components that show one power node's state. They hear
// false at the start of every evaluation and the final state at its end, and
// are built so that only the last call of a frame matters.
class PowerAnimationListener : public host::Component, public IPowerEvents {
public:
    // The node listened to; without one, no state is ever heard.
    PowerTransmitter* transmitter = nullptr;

    template <class T>
    static void DescribeListener(host::ComponentFields<T>& f) {
        f.template Field<PowerTransmitter*>("transmitter", &T::transmitter);
    }

    void OnPowered(bool state) override = 0;

protected:
    virtual void OnStart() = 0;
    void Start() override;
    void OnDestroy() override;

private:
    host::Ref<PowerTransmitter> listening_;
};

}  // namespace annelid
