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

// Undone, the segments cut loose are still off the chain while every command of
// the turn takes its things off the table, so one that shoved the whole worm
// this turn cannot reach them: they are taken off here, and put back with the
// chain once it is whole again.
void WormDestructibleCommand::Prepare() {
    DestructibleCommand::Prepare();
    if (!executed)
        return;
    for (Worm* cut : childs) {
        if (world.IsRegistered(*cut))
            cut->RemoveFromWorld(world);
    }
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
// Undone, they come back where the undo left them.
void WormDestructibleCommand::Done() {
    DestructibleCommand::Done();
    for (Worm* cut : childs) {
        if (!executed || !cut->destroyed)
            cut->AddToWorld(world);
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
