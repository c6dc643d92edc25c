/*
 * Makes the object up front, hidden, and lets running and undoing show or remove it. Each phase
 * asks its reference for the entity and does nothing when there is none. Whether the command ever
 * ran decides if its destructor disposes of the object.
 */
#include "commands/spawn_entity_command.h"

#include "host/core/scene.h"

namespace annelid {

SpawnEntityCommand::SpawnEntityCommand(World& world, const host::ObjectTemplate& objectTemplate,
                                       host::Int2 position, host::Int2 direction, host::Transform& anchor)
    : world(world) {
    host::Scene& scene = anchor.gameObject().scene();
    // Grid y becomes world z: cell (3, 5) is placed at (3, 0, 5), unturned.
    host::GameObject& made = scene.Instantiate(
        objectTemplate, host::Vec3(static_cast<float>(position.x), 0.0f, static_cast<float>(position.y)),
        host::Quat(1.0f, 0.0f, 0.0f, 0.0f), &anchor);
    Entity* e = made.GetComponent<Entity>();
    if (!e) {
        scene.Destroy(made);
        return;
    }
    e->position = position;
    // An entity with globalDir set keeps the direction its template gave it.
    if (!e->globalDir)
        e->direction = direction;
    made.SetActive(false);
    obj = host::Ref<host::GameObject>(&made);
    entity = host::Ref<Entity>(e);
}

SpawnEntityCommand::~SpawnEntityCommand() {
    // Once run, the object is part of the level or has been destroyed by Unexecute, so dropping
    // the command from the history must not take it away.
    if (executedOnce_)
        return;
    if (host::GameObject* made = obj.Get())
        made->scene().Destroy(*made);
}

void SpawnEntityCommand::Prepare() {
    if (Entity* e = entity.Get())
        e->RemoveFromWorld(world);
}

void SpawnEntityCommand::Execute() {
    Entity* e = entity.Get();
    if (!e)
        return;
    executedOnce_ = true;
    obj->SetActive(true);
    world.AddSpawnedEntity(*e);
}

void SpawnEntityCommand::Unexecute() {
    Entity* e = entity.Get();
    if (!e)
        return;
    world.RemoveSpawnedEntity(*e);
    obj->SetActive(false);
    e->Destroy();
}

void SpawnEntityCommand::Done() {
    if (Entity* e = entity.Get())
        e->RemoveFromWorld(world);
}

}  // namespace annelid
