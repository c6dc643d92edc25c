#pragma once

#include <vector>

#include "commands/command.h"
#include "world/head.h"
#include "world/world.h"

namespace host {
class Transform;
}

namespace annelid {

// A worm has reached its goal: every segment is completed and glides onto the
// goal, and the finished worm leaves the grid so others can pass where it stood.
class WormDoneCommand : public Command {
public:
    WormDoneCommand(World& world, Head& head, host::Transform* goal) : head(head), world(world), goal(goal) {}

    Head& head;
    World& world;
    host::Transform* goal;
    std::vector<bool> complete;
    bool executed = false;

    void Prepare() override { head.RemoveFromWorld(world); }
    void Execute() override;
    void Unexecute() override;
    void Done() override;
    std::string_view TypeName() const override { return "WormDoneCommand"; }
};

}  // namespace annelid
