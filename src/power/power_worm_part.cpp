#include "power/power_worm_part.h"

#include "world/head.h"

namespace annelid {

annelid::Worm* PowerWormPart::Worm() {
    if (!worm_) {
        worm_ = dynamic_cast<annelid::Worm*>(Entity());
        isHead_ = dynamic_cast<Head*>(worm_) != nullptr;
    }
    return worm_;
}

// A destroyed segment carries nothing either: a cut-off head keeps no parent
// but is still a head, and would otherwise go on powering through its links
// until the level undoes the move.
bool PowerWormPart::CanTransferPower() {
    annelid::Worm* worm = Worm();
    if (!worm || worm->completed || worm->destroyed)
        return false;
    return worm->parent || isHead_;
}

void PowerWormPart::ExpandSignal(World& world, TransmitterSet& result) {
    annelid::Worm* worm = Worm();
    if (!worm || worm->completed)
        return;
    PowerTransmitterPluggable::ExpandSignal(world, result);
}

}  // namespace annelid
