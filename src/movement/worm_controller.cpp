/*
 * Turns a step of a worm into commands and gives the worm its shape for shoves. OnMove looks at
 * the cell ahead of the head: a free cell gives a step, an entity goes to HandleEntity for a
 * pickup or a shove, and what remains is a turn of the head. The worm has two shapes, the head
 * alone when it shoves and the whole chain when it is shoved, and calledMove picks between them.
 * OnMove needs the world that Move stores first.
 */
#include "movement/worm_controller.h"

#include "commands/worm_add_body_command.h"
#include "commands/worm_look_command.h"
#include "commands/worm_move_command.h"
#include "commands/worm_push_command.h"
#include "movement/component_of_type.h"

namespace annelid {

Head* WormController::snake() {
    annelid::Entity* e = Entity();
    // Both pointers begin as null, so an object without an entity gives a null head with no cast.
    // An entity that is not a Head is remembered as null too.
    if (e != castFrom_) {
        castFrom_ = e;
        castHead_ = dynamic_cast<Head*>(e);
    }
    return castHead_;
}

std::vector<annelid::Entity*> WormController::GetEntities() {
    std::vector<annelid::Entity*> segments;
    for (Worm* w = snake(); w; w = w->child)
        segments.push_back(w);
    return segments;
}

std::span<const host::Int2> WormController::GetCells() {
    Head* head = snake();
    if (!head)
        return MovementController::GetCells();
    if (calledMove) {
        // The flag is used up by one call. The walk in EvaluateMovement expands the shoving worm
        // first, so that call is the one that gets the head's cells.
        calledMove = false;
        return head->Cells();
    }
    // The whole chain as one rigid shape. A segment without cells covers nothing,
    // so it has nothing to test.
    chainCells_.clear();
    for (Worm* w = head; w; w = w->child) {
        const auto cells = w->Cells();
        // Offsets are taken from the head, as GetObstacles adds the head's position back. With the
        // head at (5,5) and a body at (4,5) whose first cell is (0,0), the body's entry is (-1,0).
        // Only the first cell of a segment counts.
        if (!cells.empty())
            chainCells_.push_back(w->position + cells.front() - head->position);
    }
    return chainCells_;
}

// Asked for every obstacle of every shove: comparing addresses along the chain
// answers it without a cast, since only a segment can equal one of the links.
bool WormController::FromThisObject(const annelid::Entity& e) {
    for (const Worm* w = snake(); w; w = w->child) {
        if (static_cast<const annelid::Entity*>(w) == &e)
            return true;
    }
    return false;
}

CommandList WormController::OnMove(host::Int2 direction) {
    Head* head = snake();
    CommandList commands;
    if (!head || !world)
        return commands;
    if (head->completed || !head->inUsage || head->destroyed)
        return commands;

    annelid::Entity* occupant = nullptr;
    const PositionState state = world->CheckPosition(head->position + direction, occupant);
    if (state == PositionState::Free) {
        commands.push_back(MoveCommand(*world, direction));
        return commands;
    }
    if (state == PositionState::Entity) {
        commands = HandleEntity(direction, *occupant);
        if (!commands.empty())
            return commands;
    }
    // Reached for terrain and for an entity that gave no commands. A worm already facing that way
    // returns an empty list, so the step counts as no move.
    if (direction != head->direction)
        commands.push_back(std::make_unique<WormLookCommand>(*world, *head, direction));
    return commands;
}

std::unique_ptr<Command> WormController::GetMovementCommand(World& w, host::Int2 direction) {
    Head* head = snake();
    if (!head)
        return nullptr;
    return std::make_unique<WormPushCommand>(w, *head, direction);
}

std::unique_ptr<Command> WormController::MoveCommand(World& w, host::Int2 direction) {
    Head* head = snake();
    if (!head)
        return nullptr;
    return std::make_unique<WormMoveCommand>(w, *head, direction);
}

CommandList WormController::HandleEntity(host::Int2 direction, annelid::Entity& e) {
    CommandList commands;
    Head* head = snake();
    if (!head || !world)
        return commands;

    // Tested before the shove, so a loose body right ahead of the head is picked up and not
    // pushed. The pickup is queued ahead of the step.
    if (auto* body = CastTo<Body>(&e); body && !body->InUse()) {
        commands.push_back(std::make_unique<WormAddBodyCommand>(*world, *head, *body, true));
        commands.push_back(MoveCommand(*world, direction));
        return commands;
    }

    calledMove = true;
    // The worm names itself as a blocker: a shove whose chain leads back to one of its own
    // segments comes out empty, and OnMove falls back to turning the head.
    MovementController* self = this;
    EvaluateMovement(direction, *world, std::span(&self, 1), moved_);
    // Cleared here as well, so that a walk that never asked for the cells cannot leave the flag
    // set for a later shove.
    calledMove = false;
    commands.reserve(moved_.size() + 1);
    for (MovementController* m : moved_) {
        if (auto command = m->GetMovementCommand(*world, direction))
            commands.push_back(std::move(command));
    }
    // The worm's own step goes last, behind the commands of what it shoves, and is left out when
    // nothing can be shoved.
    if (!commands.empty())
        commands.push_back(MoveCommand(*world, direction));
    return commands;
}

}  // namespace annelid
