#pragma once

#include <vector>

#include "host/core/int2.h"
#include "power/power_transmitter.h"

namespace annelid {

// A crystal: it passes power on only while every crystal of the level stands on
// its own target cell.
class PowerTransmitterMystic : public PowerTransmitter {
public:
    // Every crystal in the scene, itself included, taken on the first frame.
    std::vector<PowerTransmitterMystic*> mystics;
    // The cell this crystal's entity must stand on.
    host::Int2 targetPos;

    template <class T>
    static void Describe(host::ComponentFields<T>& f) {
        PowerTransmitter::Describe(f);
        f.template Field<host::Int2>("targetPos", &T::targetPos);
    }

    bool AtPosition();
    bool AllAtPosition();
    void ExpandSignal(World& world, TransmitterSet& result) override;
    void OnPowered() override {}

protected:
    void Start() override;
};

}  // namespace annelid
