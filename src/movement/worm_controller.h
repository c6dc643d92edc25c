#pragma once

#include <vector>

#include "movement/movement_controller.h"
#include "world/head.h"

namespace annelid {

// On every worm head: turns one step of input into the commands of a turn (step,
// pick up, shove, or turn the head when blocked), and moves the worm as one rigid
// piece when something else shoves it.
class WormController : public InputController {
public:
    // Makes the next GetCells answer with the head's cells only: the body follows
    // the head and never shoves.
    bool calledMove = false;

    Head* snake();

    std::vector<annelid::Entity*> GetEntities() override;
    std::span<const host::Int2> GetCells() override;
    bool FromThisObject(const annelid::Entity& e) override;
    CommandList OnMove(host::Int2 direction) override;
    std::unique_ptr<Command> GetMovementCommand(World& world, host::Int2 direction) override;

    std::unique_ptr<Command> MoveCommand(World& world, host::Int2 direction);
    // The commands for stepping into a cell held by `entity`: a pickup, a shove, or none.
    CommandList HandleEntity(host::Int2 direction, annelid::Entity& entity);

private:
    std::vector<host::Int2> chainCells_;
    // What a shove moves, kept so that a shove does not allocate it anew.
    std::vector<MovementController*> moved_;
    // snake() runs many times a turn; its cast is redone only when the entity changes.
    const annelid::Entity* castFrom_ = nullptr;
    Head* castHead_ = nullptr;
};

}  // namespace annelid
