#include "power/power_button.h"

namespace annelid {

bool PowerButton::IsPressed(World& world) {
    annelid::Entity* self = Entity();
    if (!self)
        return inverse;
    for (host::Int2 offset : CellsOf(source)) {
        annelid::Entity* occupant = nullptr;
        if (world.CheckPosition(self->FromLocalToWorld(offset), occupant) == PositionState::Entity)
            return !inverse;
    }
    return inverse;
}

// In the blocking state the button is cut off even when it is a source or a
// neighbour already connected it.
void PowerButton::ExpandSignal(World& world, TransmitterSet& result) {
    const bool state = IsPressed(world);
    for (IButtonEvents* listener : btnEvents)
        listener->OnActive(state);
    if (state) {
        PowerTransmitter::ExpandSignal(world, result);
        return;
    }
    connected = false;
}

}  // namespace annelid
