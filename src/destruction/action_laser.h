#pragma once

#include <cstdint>

#include "actions/action.h"
#include "actions/action_views.h"
#include "commands/command_generator.h"
#include "world/entity.h"
#include "world/world.h"

namespace annelid {

// A destroying laser: powered, it fires a beam along its facing when its
// command runs; unpowered, the beam goes out at once.
class ActionLaser : public Action, public ILaserActionView {
public:
    annelid::Entity* entity = nullptr;
    World* world = nullptr;
    int32_t range = 20;
    // The beam's current length in cells, for the beam's animation.
    float distance = 0.0f;

    static void Describe(host::ComponentFields<ActionLaser>& f) {
        Action::Describe(f);
        f.Field("range", &ActionLaser::range).Field("distance", &ActionLaser::distance);
    }

    float LaserDistance() const override { return distance; }

protected:
    void OnStart() override;
    CommandList OnGetCommands(bool isPowered, bool wasPowered) override;
};

// Sets a laser's beam length; undo gives back the length before.
class LaserStateCommand : public Command {
public:
    LaserStateCommand(ActionLaser& target, float lastDistance)
        : target(target), distance(target.distance), lastDistance(lastDistance) {}

    ActionLaser& target;
    float distance;
    float lastDistance;

    void Prepare() override {}
    void Execute() override { target.distance = distance; }
    void Unexecute() override { target.distance = lastDistance; }
    void Done() override {}
    std::string_view TypeName() const override { return "LaserStateCommand"; }
};

// Snapshots the beam length of the laser on its object for the level start.
class LaserCommandGenerator : public CommandGenerator {
public:
    std::unique_ptr<Command> RetrieveCommand(World& world) override;
};

}  // namespace annelid
