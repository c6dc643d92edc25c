/*
 * Completes a worm and sends it to the goal, saving each segment's old flag head first so that
 * Unexecute can match them to the chain by index.
 */
#include "commands/worm_done_command.h"

#include "world/entity_hooks.h"

namespace annelid {

void WormDoneCommand::Execute() {
    executed = true;
    // Cleared so that a redo does not append to the flags of the first run.
    complete.clear();
    for (Worm* w = &head; w; w = w->child) {
        complete.push_back(w->completed);
        w->completed = true;
        SendToGoal(*w, goal);
    }
    world.EndTouch();
}

void WormDoneCommand::Unexecute() {
    executed = false;
    size_t k = 0;
    for (Worm* w = &head; w && k < complete.size(); w = w->child, ++k) {
        w->completed = complete[k];
        SendToGoal(*w, nullptr);
    }
}

void WormDoneCommand::Done() {
    if (executed) {
        head.RemoveFromWorld(world);
    } else {
        head.AddToWorld(world);
    }
}

}  // namespace annelid
