#pragma once

#include "commands/command.h"
#include "world/cell_list.h"
#include "world/entity.h"
#include "world/world.h"

namespace annelid {

class ActionExpand;

// An expander or piston changes shape: its entity gets another cell list, and
// undo gives back the list it had and the action's extended flag.
class ExpandCommand : public Command {
public:
    ExpandCommand(World& world, Entity& entity, CellList newCells, ActionExpand& action, bool wasExpanded)
        : entity(entity),
          world(world),
          entity_oldCells(entity.cells),
          newCells(std::move(newCells)),
          action(action),
          action_wasExpanded(wasExpanded) {}

    Entity& entity;
    World& world;
    CellList entity_oldCells;
    CellList newCells;
    ActionExpand& action;
    bool action_wasExpanded;

    void Prepare() override { entity.RemoveFromWorld(world); }
    void Execute() override { entity.cells = newCells; }
    void Unexecute() override;
    void Done() override { entity.AddToWorld(world); }
    std::string_view TypeName() const override { return "ExpandCommand"; }
};

// Puts an expander's extended flag back as it was when the command was made
// (the level start); the cells come back through the entity's own snapshot.
class PistonStateCommand : public Command {
public:
    explicit PistonStateCommand(ActionExpand& expand);

    ActionExpand& expand;
    bool expanded;

    void Prepare() override {}
    void Execute() override;
    void Unexecute() override { Execute(); }
    void Done() override {}
    std::string_view TypeName() const override { return "PistonStateCommand"; }
};

}  // namespace annelid
