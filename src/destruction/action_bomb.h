#pragma once

#include <cstdint>

#include "actions/action.h"
#include "world/entity.h"
#include "world/world.h"

namespace annelid {

// A bomb: powered, it blasts every destructible entity within `range` cells
// (a square around it, itself included).
class ActionBomb : public Action {
public:
    annelid::Entity* entity = nullptr;
    World* world = nullptr;
    int32_t range = 20;

    static void Describe(host::ComponentFields<ActionBomb>& f) {
        Action::Describe(f);
        f.Field("range", &ActionBomb::range);
    }

protected:
    void OnStart() override;
    CommandList OnGetCommands(bool isPowered, bool wasPowered) override;
};

}  // namespace annelid
