#pragma once

#include <cstdint>
#include <vector>

#include "power/power_events.h"
#include "power/power_transmitter.h"

namespace annelid {

// A floor plate: it passes power on in one pressed state only, and tells its
// listeners which state it is in each time it is expanded.
class PowerButton : public PowerTransmitter {
public:
    // Read by no rule.
    int32_t distance = 3;
    // True: passes while nothing stands on the source cells; false: while something does.
    bool inverse = true;
    std::vector<IButtonEvents*> btnEvents;

    template <class T>
    static void Describe(host::ComponentFields<T>& f) {
        PowerTransmitter::Describe(f);
        f.template Field<int32_t>("distance", &T::distance).template Field<bool>("inverse", &T::inverse);
    }

    void AddButtonListener(IButtonEvents& listener) { btnEvents.push_back(&listener); }
    // Whether the button is in its passing state.
    bool IsPressed(World& world);
    void ExpandSignal(World& world, TransmitterSet& result) override;
    void OnPowered() override {}
};

}  // namespace annelid
