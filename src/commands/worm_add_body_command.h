#pragma once

#include <optional>
#include <string>

#include "commands/command.h"
#include "world/head.h"
#include "world/world.h"

namespace annelid {

// A body joins a worm: picked up and moved onto the tail's cell (`append`), or
// linked where it lies (a spawned body). A completed worm takes no body: the
// body is taken off the grid and hidden instead.
class WormAddBodyCommand : public Command {
public:
    WormAddBodyCommand(World& world, Head& snake, Body& body, bool append)
        : snake(snake),
          body(body),
          world(world),
          direction(body.direction),
          wormDir(body.position - snake.position),
          position(body.position),
          append(append) {}

    Head& snake;
    Body& body;
    World& world;
    host::Int2 direction;
    host::Int2 wormDir;
    host::Int2 position;
    bool append;

    void Prepare() override;
    void Execute() override;
    void Unexecute() override;
    void Done() override;
    std::string_view TypeName() const override { return "WormAddBodyCommand"; }
    std::string ToString() const override;

private:
    bool WormCompleted() const { return executed_ ? completedWorm_ : snake.completed; }

    // What Execute changed beyond the cells, so that Unexecute gives back exactly that.
    bool executed_ = false;
    bool completedWorm_ = false;
    bool joined_ = false;
    bool wasActive_ = false;
    bool wasRegistered_ = false;
    int32_t oldId_ = 0;
    bool oldInUse_ = false;
    Worm* oldFirst_ = nullptr;
    std::optional<std::string> oldLook_;
};

}  // namespace annelid
