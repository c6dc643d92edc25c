#include "destruction/destructible_command.h"

namespace annelid {

void DestructibleCommand::Execute() {
    destructible.Destroyed(true);
    executed = true;
}

void DestructibleCommand::Unexecute() {
    destructible.Destroyed(false);
    executed = false;
}

void DestructibleCommand::Done() {
    if (executed)
        entity.RemoveFromWorld(world);
    else
        entity.AddToWorld(world);
}

void WormDestructibleCommand::Execute() {
    UnlinkWorm();
    DestructibleCommand::Execute();
}

void WormDestructibleCommand::Unexecute() {
    LinkWorm();
    DestructibleCommand::Unexecute();
}

// A head takes its whole chain out of the table in Prepare, while it was still
// linked; the segments cut loose must come back, or they would vanish from the
// grid. One destroyed in the same blast stays out, whichever command runs first.
void WormDestructibleCommand::Done() {
    DestructibleCommand::Done();
    if (executed) {
        for (Worm* cut : childs) {
            if (!cut->destroyed)
                cut->AddToWorld(world);
        }
    }
}

void WormDestructibleCommand::UnlinkWorm() {
    childs.clear();
    parent = worm.parent;
    worm.RemoveParent();
    Worm* w = &worm;
    while (Worm* next = w->child) {
        childs.push_back(next);
        next->RemoveParent();
        w = next;
    }
}

void WormDestructibleCommand::LinkWorm() {
    if (parent)
        parent->SetChild(worm);
    Worm* w = &worm;
    for (Worm* c : childs) {
        w->SetChild(*c);
        w = c;
    }
}

}  // namespace annelid
