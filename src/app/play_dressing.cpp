#include "app/play_dressing.h"

#include "meshes/level_looks.h"
#include "world/entity.h"
#include "world/world_holder.h"

namespace annelid {

// Looked up each time rather than kept: the level's world lives in a component
// that may be gone first when the level is torn down.
World* PlayDressing::LevelWorld() {
    auto* holder = gameObject().GetComponent<WorldHolder>();
    return holder && !holder->IsDestroyed() ? &holder->world : nullptr;
}

void PlayDressing::Listen(const LevelStyle& style, LevelAnimationParts parts) {
    style_ = &style;
    parts_ = std::move(parts);
    if (World* world = LevelWorld())
        world->AddListener(*this);
}

void PlayDressing::OnEntityAdded(Entity& e) {
    if (!style_)
        return;
    host::GameObject& object = e.gameObject();
    if (DressLevelObject(scene(), object, *style_))
        AnimateLevelObject(scene(), object, parts_);
}

void PlayDressing::OnDestroy() {
    if (World* world = LevelWorld())
        world->RemoveListener(*this);
}

}  // namespace annelid
