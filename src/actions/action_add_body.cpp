#include "actions/action_add_body.h"

#include "actions/level_world.h"
#include "commands/spawn_entity_command.h"
#include "commands/worm_add_body_command.h"
#include "host/core/game_object.h"

namespace annelid {

void ActionAddBody::OnStart() {
    world = FindLevelWorld(*this);
}

Head* ActionAddBody::FindHead() const {
    Worm* segment = gameObject().GetComponent<Worm>();
    if (!segment)
        return nullptr;
    while (segment->parent)
        segment = segment->parent;
    return dynamic_cast<Head*>(segment);
}

CommandList ActionAddBody::OnGetCommands(bool isPowered, bool) {
    CommandList commands;
    if (!isPowered || !world || !bodyPrefab)
        return commands;
    // A segment cut off by a laser lies loose: there is no worm left to grow. A
    // destroyed head is about to be undone and must not grow in the meantime.
    Head* head = FindHead();
    if (!head || head->destroyed)
        return commands;
    Worm& last = head->GetLastBody();
    if (last.gameObject().IsDestroyed())
        return commands;
    const host::Int2 dir = head->LastBodyDirection();
    const host::Int2 cell = last.position - dir;
    Entity* occupant = nullptr;
    if (world->CheckPosition(cell, occupant) != PositionState::Free)
        return commands;

    // New bodies join the level's own objects, next to the node that made them.
    host::Transform* anchor = transmitter ? transmitter->transform().Parent() : nullptr;
    if (!anchor)
        anchor = transform().Parent();
    if (!anchor)
        anchor = &transform();
    auto spawn = std::make_unique<SpawnEntityCommand>(*world, *bodyPrefab, cell, dir, *anchor);
    auto* body = dynamic_cast<Body*>(spawn->entity.Get());
    if (!body)
        return commands;
    commands.push_back(std::move(spawn));
    commands.push_back(std::make_unique<WormAddBodyCommand>(*world, *head, *body, false));
    return commands;
}

}  // namespace annelid
