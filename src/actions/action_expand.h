#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "actions/action.h"
#include "commands/command_generator.h"
#include "host/core/ordered.h"
#include "movement/pushable_controller.h"
#include "world/cell_list.h"
#include "world/entity.h"
#include "world/world.h"

namespace annelid {

using EntitySet = std::unordered_set<const Entity*>;

// An extending bridge or wall: while powered its entity grows along its facing
// into free cells, up to `expandSize` beyond each authored cell; unpowered it
// shrinks back to the authored cells.
class ActionExpand : public Action {
public:
    World* world = nullptr;
    annelid::Entity* entity = nullptr;
    PushableController* controller = nullptr;
    int32_t expandSize = 1;
    // The very list the entity held on the first frame.
    CellList startingCells;
    bool expanded = false;

    template <class T>
    static void Describe(host::ComponentFields<T>& f) {
        Action::Describe(f);
        f.template Field<int32_t>("expandSize", &T::expandSize)
            .template Field<bool>("expanded", &T::expanded);
    }

    // The controllers that would move if the entity pushed one cell along `direction`.
    std::vector<MovementController*> GetNearbyControllers(host::Int2 direction);
    // The extended offsets, in the order found. A run stops at terrain, at an
    // entity not in `ignore`, and at any cell in `stopAt`.
    host::OrderedSet<host::Int2> ExpandPositions(const EntitySet& ignore,
                                                 const std::unordered_set<host::Int2>& stopAt = {});
    CommandList GetExpandCommand(bool isPowered, const EntitySet& whiteList,
                                 const std::unordered_set<host::Int2>& stopAt = {});

protected:
    void OnStart() override;
    CommandList OnGetCommands(bool isPowered, bool wasPowered) override;
};

// Snapshots the extended flag of the expander or piston on its object.
class PistonCommandGenerator : public CommandGenerator {
public:
    std::unique_ptr<Command> RetrieveCommand(World& world) override;
};

}  // namespace annelid
