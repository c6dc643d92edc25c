#pragma once

#include <string>

#include "host/core/registry.h"
#include "world/generator.h"
#include "world/world_holder.h"

namespace annelid {

// The level's terrain component: it owns the level's World and names its visual
// style. The terrain mesh is built by Generate once the renderer provides one;
// the rules need only the world.
class WorldHandler : public WorldHolder, public IGenerator {
public:
    // The name of the level's WorldStyle asset.
    std::string style;

    static void Describe(host::ComponentFields<WorldHandler>& f) {
        WorldHolder::Describe(f);
        f.Field("style", &WorldHandler::style);
    }

    void Generate() override {}
};

}  // namespace annelid
