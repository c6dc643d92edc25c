#pragma once

#include "commands/command.h"
#include "host/core/game_object.h"
#include "host/core/life.h"
#include "host/core/object_template.h"
#include "world/entity.h"
#include "world/world.h"

namespace annelid {

// Brings a new entity into the level. The object is made (hidden) when the
// command is built; running shows it and announces it, undoing destroys it for
// good. The cell table is left to the command that follows in the same batch.
class SpawnEntityCommand : public Command {
public:
    // A template without an Entity spawns nothing: its object is destroyed at
    // once and the command does nothing.
    SpawnEntityCommand(World& world, const host::ObjectTemplate& objectTemplate, host::Int2 position,
                       host::Int2 direction, host::Transform& anchor);
    // An object made but never shown is destroyed with the command.
    ~SpawnEntityCommand() override;

    host::Ref<host::GameObject> obj;
    host::Ref<Entity> entity;
    World& world;

    void Prepare() override;
    void Execute() override;
    void Unexecute() override;
    void Done() override;
    std::string_view TypeName() const override { return "SpawnEntityCommand"; }

private:
    bool executedOnce_ = false;
};

}  // namespace annelid
