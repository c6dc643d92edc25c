#pragma once

#include "actions/action.h"
#include "world/entity.h"
#include "world/world.h"

namespace annelid {

// A goal: while powered, a worm head standing on the goal's cell finishes its worm.
// The goal's own entity covers no cell there, so the head is what the cell holds.
class ActionComplete : public Action {
public:
    World* world = nullptr;
    annelid::Entity* entity = nullptr;

    static void Describe(host::ComponentFields<ActionComplete>& f) { Action::Describe(f); }

protected:
    void OnStart() override;
    CommandList OnGetCommands(bool isPowered, bool wasPowered) override;
};

}  // namespace annelid
