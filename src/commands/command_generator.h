#pragma once

#include <memory>

#include "commands/command.h"
#include "host/core/component.h"
#include "world/world.h"

namespace annelid {

// Placed on a level object: builds the command that gives the object back its
// level-start state, capturing that state when asked.
class CommandGenerator : public host::Component {
public:
    // Null when the object lacks what the generator snapshots.
    virtual std::unique_ptr<Command> RetrieveCommand(World& world) = 0;
};

// Snapshots the Entity on its object.
class EntityCommandGenerator : public CommandGenerator {
public:
    std::unique_ptr<Command> RetrieveCommand(World& world) override;
};

// Snapshots the worm segment on its object, links and look included.
class WormCommandGenerator : public CommandGenerator {
public:
    std::unique_ptr<Command> RetrieveCommand(World& world) override;
};

}  // namespace annelid
