#include "power/power_line.h"

namespace annelid {

// The line's own CanTransferPower is not asked: a line is never destroyed.
void PowerLine::ExpandSignal(World& world, TransmitterSet& result) {
    annelid::Entity* self = Entity();
    if (!self)
        return;
    for (host::Int2 offset : CellsOf(source)) {
        const host::Int2 cell = self->FromLocalToWorld(offset);
        PowerTransmitter* pt = NodeAt(world, cell);
        if (pt && pt->CanTransferPower() && pt->poweredByGrid && pt->HasSourceAt(cell))
            AddToObject(result, *pt);
    }
}

}  // namespace annelid
