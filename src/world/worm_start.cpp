#include "world/worm_start.h"

namespace annelid {

void WormSetup::Setup() {
    if (!snake)
        return;
    // A body listed twice, or under two heads, is linked once: the head refuses it.
    for (Body* body : parts) {
        if (body)
            snake->AddBody(*body);
    }
}

void WormStart::Setup() {
    for (WormSetup& setup : parts)
        setup.Setup();
}

}  // namespace annelid
