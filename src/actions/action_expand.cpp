/*
 * Works out which cells a powered entity covers and wraps the change in an undoable command.
 * ExpandPositions walks out from the authored cells, and GetExpandCommand compares the outcome
 * with the present shape. The flag flips as soon as the command is made, while the cells change
 * only when it executes. OnStart must run first, since it finds the world and entity and keeps the
 * authored cells.
 */
#include "actions/action_expand.h"

#include "actions/expand_command.h"
#include "actions/level_world.h"
#include "host/core/game_object.h"

namespace annelid {

void ExpandCommand::Unexecute() {
    entity.cells = entity_oldCells;
    action.expanded = action_wasExpanded;
}

PistonStateCommand::PistonStateCommand(ActionExpand& expand) : expand(expand), expanded(expand.expanded) {}

void PistonStateCommand::Execute() {
    expand.expanded = expanded;
}

void ActionExpand::OnStart() {
    world = FindLevelWorld(*this);
    controller = gameObject().GetComponent<PushableController>();
    entity = gameObject().GetComponent<annelid::Entity>();
    startingCells = entity ? entity->cells : MakeCells({});
}

std::vector<MovementController*> ActionExpand::GetNearbyControllers(host::Int2 direction) {
    if (!controller || !world)
        return {};
    return controller->EvaluateMovement(direction, *world);
}

host::OrderedSet<host::Int2> ActionExpand::ExpandPositions(const EntitySet& ignore,
                                                           const std::unordered_set<host::Int2>& stopAt) {
    host::OrderedSet<host::Int2> result;
    if (expandSize < 0 || !entity || !world)
        return result;
    // Without a facing every step would land on the starting cell again.
    const int32_t size = entity->direction == host::Int2::Zero() ? 0 : expandSize;
    for (host::Int2 start : CellsOf(startingCells)) {
        // Step 0 tests the authored cell itself. With expandSize 2, facing (1, 0) and start (0,
        // 0), the offsets are (0, 0), (1, 0) and (2, 0); terrain at step 1 leaves only (0, 0).
        for (int32_t i = 0; i <= size; ++i) {
            const host::Int2 offset = start + entity->direction * i;
            const host::Int2 cell = entity->position + offset;
            if (stopAt.contains(cell))
                break;
            Entity* occupant = nullptr;
            const PositionState state = world->CheckPosition(cell, occupant);
            if (state == PositionState::Terrain)
                break;
            if (state == PositionState::Entity && !ignore.contains(occupant))
                break;
            result.Add(offset);
        }
    }
    return result;
}

CommandList ActionExpand::GetExpandCommand(bool isPowered, const EntitySet& whiteList,
                                           const std::unordered_set<host::Int2>& stopAt) {
    CommandList commands;
    if (!entity || !world)
        return commands;
    CellList newCells = startingCells;
    if (isPowered) {
        const host::OrderedSet<host::Int2> positions = ExpandPositions(whiteList, stopAt);
        newCells = MakeCells(std::vector<host::Int2>(positions.begin(), positions.end()));
    }
    // A one-cell entity blocked at its first step compares 1 with 1, so no command is made and the
    // flag stays as it was.
    if (CellsOf(newCells).size() == entity->Cells().size())
        return commands;
    // Kept for undo, because the command's Execute sets only the cells and the flag is already
    // changed here.
    const bool wasExpanded = expanded;
    expanded = isPowered;
    commands.push_back(
        std::make_unique<ExpandCommand>(*world, *entity, std::move(newCells), *this, wasExpanded));
    // The network must look again once the new shape stands.
    if (expanded != wasExpanded)
        world->UpdatePower(false);
    return commands;
}

CommandList ActionExpand::OnGetCommands(bool isPowered, bool) {
    // The entity must be on its own list, or the cells it occupies would stop each run at step 0.
    return GetExpandCommand(isPowered, {entity});
}

std::unique_ptr<Command> PistonCommandGenerator::RetrieveCommand(World&) {
    auto* expand = gameObject().GetComponent<ActionExpand>();
    if (!expand)
        return nullptr;
    return std::make_unique<PistonStateCommand>(*expand);
}

}  // namespace annelid
