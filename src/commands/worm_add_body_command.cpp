/*
 * Links a body into a worm, or hides it when the worm is already completed, and undoes either.
 * Execute records which case it met together with the body's former values. Unexecute and Done act
 * on that record, so a run must come first.
 */
#include "commands/worm_add_body_command.h"

#include "host/core/game_object.h"
#include "world/entity_hooks.h"

namespace annelid {

void WormAddBodyCommand::Prepare() {
    // With a completed worm the body stays in the table for now, so that Execute can still read
    // whether it was registered.
    if (!WormCompleted())
        body.RemoveFromWorld(world);
}

void WormAddBodyCommand::Execute() {
    executed_ = true;
    completedWorm_ = snake.completed;
    if (completedWorm_) {
        wasRegistered_ = world.IsRegistered(body);
        wasActive_ = body.gameObject().ActiveSelf();
        body.RemoveFromWorld(world);
        body.gameObject().SetActive(false);
        return;
    }
    oldId_ = body.id;
    oldInUse_ = body.inUse;
    oldFirst_ = body._first;
    oldLook_ = CurrentLook(body);
    joined_ = append ? snake.AppendBody(body, wormDir) : snake.AddBody(body) != nullptr;
    world.UpdatePower(false);
}

void WormAddBodyCommand::Unexecute() {
    executed_ = false;
    if (completedWorm_) {
        body.gameObject().SetActive(wasActive_);
        return;
    }
    if (joined_) {
        snake.RemoveBody(body);
        // Written after RemoveBody, so that the saved values have the last word over whatever
        // unlinking sets.
        body.id = oldId_;
        body.inUse = oldInUse_;
        body._first = oldFirst_;
        if (oldLook_)
            UpdateLook(body, *oldLook_);
    }
    body.position = position;
    body.direction = direction;
}

void WormAddBodyCommand::Done() {
    if (completedWorm_) {
        // Undone: the body goes back into the table only if it was there before.
        if (!executed_ && wasRegistered_)
            body.AddToWorld(world);
        return;
    }
    body.AddToWorld(world);
    snake.AddToWorld(world);
}

std::string WormAddBodyCommand::ToString() const {
    return std::string(TypeName()) + "[ " + body.gameObject().Name() + " ]";
}

}  // namespace annelid
