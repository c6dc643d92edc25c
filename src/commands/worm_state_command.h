#pragma once

#include <optional>
#include <string>

#include "commands/command.h"
#include "world/world.h"
#include "world/worm.h"

namespace annelid {

// Puts one worm segment back into its level-start state on restart.
class WormStateCommand : public Command {
public:
    WormStateCommand(World& world, Worm& worm);

    Worm& worm;
    World& world;
    host::Int2 direction;
    host::Int2 position;
    Worm* parent;
    Worm* child;
    // The material the segment's worm style showed; none without a style.
    std::optional<std::string> color;
    // Joining a worm changes these too; a restart gives back the start values.
    Worm* first;
    int32_t id;
    bool inUse;

    // For a head these act on its whole chain as linked at the time.
    void Prepare() override { worm.RemoveFromWorld(world); }
    void Execute() override { Restore(); }
    void Unexecute() override { Restore(); }
    void Done() override { worm.AddToWorld(world); }
    std::string_view TypeName() const override { return "WormStateCommand"; }

private:
    void Restore();
};

}  // namespace annelid
