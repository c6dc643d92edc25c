#pragma once

#include <vector>

#include "host/core/component.h"
#include "host/core/registry.h"
#include "world/head.h"

namespace annelid {

// One worm as it starts: its head and the bodies linked behind it, in order.
struct WormSetup {
    Head* snake = nullptr;
    std::vector<Body*> parts;

    static void Describe(host::RecordFields<WormSetup>& f) {
        f.Field("snake", &WormSetup::snake).Field("parts", &WormSetup::parts);
    }

    void Setup();
};

// On the level's root: which bodies start attached to which head. Bodies not
// listed lie loose.
class WormStart : public host::Component {
public:
    std::vector<WormSetup> parts;

    static void Describe(host::ComponentFields<WormStart>& f) { f.Field("parts", &WormStart::parts); }

    // Run once at level start, after the segments are in the world.
    void Setup();
};

}  // namespace annelid
