#pragma once

#include "host/core/component.h"
#include "host/core/registry.h"
#include "world/world.h"

namespace annelid {

// The component on a level's root that carries the level's World as authored data.
// The terrain component of the level derives from it; the rules find the world
// through this base, so they need nothing from the terrain mesh.
class WorldHolder : public host::Component {
public:
    World world;

    template <class T>
    static void Describe(host::ComponentFields<T>& f) {
        f.template Field<World>("world", &T::world);
    }
};

}  // namespace annelid
