#pragma once

#include <memory>
#include <span>
#include <vector>

#include "commands/command.h"
#include "host/core/component.h"
#include "host/core/int2.h"
#include "host/core/registry.h"
#include "movement/obstacle_type.h"
#include "world/entity.h"
#include "world/world.h"

namespace annelid {

// The shove logic of one movable or blocking object: what is in its way, what it
// would push along, and the command that moves it when it is shoved.
class MovementController : public host::Component {
public:
    // Other objects may shove this one.
    bool pushable = false;
    // When this controller evaluates a shove it does not move itself.
    bool isFixed = false;
    // The entity on the same object, set on the first frame.
    annelid::Entity* entity = nullptr;
    // The world of the current move.
    World* world = nullptr;

    template <class T>
    static void Describe(host::ComponentFields<T>& f) {
        f.template Field<bool>("pushable", &T::pushable).template Field<bool>("isFixed", &T::isFixed);
    }

    // The `entity` property; found on the spot when asked before the first frame.
    // Inline: every shove asks it of every controller it meets.
    annelid::Entity* Entity() { return entity ? entity : FindEntity(); }

    virtual std::vector<annelid::Entity*> GetEntities();
    virtual bool IsPushable() { return pushable; }
    // Offsets from the entity's anchor of the cells this controller moves. The view
    // stays valid until the next call on this controller.
    virtual std::span<const host::Int2> GetCells();
    // Whether `e` is part of what this controller moves.
    virtual bool FromThisObject(const annelid::Entity& e);
    // The commands of a move this controller starts.
    virtual CommandList OnMove(host::Int2 direction) = 0;
    // The command that moves this controller's object one cell when it is shoved.
    virtual std::unique_ptr<Command> GetMovementCommand(World& world, host::Int2 direction) = 0;

    CommandList Move(World& world, host::Int2 direction);
    // Fills `obstacles` (emptied first) with the controllers that would have to be
    // shoved; Block when terrain or something unshovable is in the way.
    ObstacleType GetObstacles(World& world, host::Int2 moveDir, std::vector<MovementController*>& obstacles);
    // Every controller that must move for this one's shove, or nothing when the
    // shove is impossible (or, for a fixed controller, when nothing is in the way).
    // A shove that would have to move one of `blockers` is impossible.
    std::vector<MovementController*> EvaluateMovement(host::Int2 direction, World& world,
                                                      std::span<MovementController* const> blockers = {});
    // The same into `result` (emptied first), for a caller that keeps the list's memory.
    void EvaluateMovement(host::Int2 direction, World& world, std::span<MovementController* const> blockers,
                          std::vector<MovementController*>& result);

protected:
    void Start() override;

private:
    annelid::Entity* FindEntity();

    // The walk's working lists, kept so that a shove does not allocate them anew.
    std::vector<MovementController*> stack_;
    std::vector<MovementController*> obstacles_;
};

// A controller the level loop may drive from player input.
class InputController : public MovementController {
public:
    // The level loop asks only controllers with this set.
    bool canControl = true;

    template <class T>
    static void Describe(host::ComponentFields<T>& f) {
        MovementController::Describe(f);
        f.template Field<bool>("canControl", &T::canControl);
    }
};

}  // namespace annelid
