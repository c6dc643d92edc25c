/*
 * Turns power into commands for bombs and lasers. With power, a blast or beam is queued, and its
 * hits are worked out only when it runs. Without power, a laser drops its beam at once and queues
 * a command for the sake of undo.
 */
#include "actions/level_world.h"
#include "destruction/action_bomb.h"
#include "destruction/action_laser.h"
#include "destruction/destroyer_command.h"
#include "host/core/game_object.h"

namespace annelid {

void ActionBomb::OnStart() {
    world = FindLevelWorld(*this);
    entity = gameObject().GetComponent<annelid::Entity>();
}

CommandList ActionBomb::OnGetCommands(bool isPowered, bool) {
    CommandList commands;
    if (isPowered && world && entity)
        commands.push_back(std::make_unique<BombCommand>(*world, *entity, range));
    return commands;
}

void ActionLaser::OnStart() {
    world = FindLevelWorld(*this);
    entity = gameObject().GetComponent<annelid::Entity>();
}

CommandList ActionLaser::OnGetCommands(bool isPowered, bool) {
    CommandList commands;
    if (isPowered) {
        if (world && entity)
            commands.push_back(std::make_unique<LaserCommand>(*world, *entity, range, *this));
        return commands;
    }
    // The beam goes out as soon as power does; the command lets undo bring it back.
    const float before = distance;
    // Zeroed before the command is built, because the command reads its target from `distance`: a
    // beam of 5 gives run 0, undo 5.
    distance = 0.0f;
    commands.push_back(std::make_unique<LaserStateCommand>(*this, before));
    return commands;
}

std::unique_ptr<Command> LaserCommandGenerator::RetrieveCommand(World&) {
    auto* laser = gameObject().GetComponent<ActionLaser>();
    if (!laser)
        return nullptr;
    // Running this restores the length captured now, while undoing it sets 0.
    return std::make_unique<LaserStateCommand>(*laser, 0.0f);
}

}  // namespace annelid
