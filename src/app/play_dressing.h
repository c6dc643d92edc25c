#pragma once

#include "animation/level_animations.h"
#include "host/core/component.h"
#include "host/core/scene.h"
#include "meshes/level_style.h"
#include "world/world.h"
#include "world/world_listener.h"

namespace annelid {

// Dresses and animates what joins the level during play (a grown body, a split
// block's piece) as the level's own objects were, the moment the world takes it
// in. What leaves goes with its object: its look and motion are parts of it.
// Sits on the level root and listens to that level's world while it lives.
class PlayDressing final : public host::Component, public IWorldListener {
public:
    // Listens to the world on its own object. `style` must outlive the level, as
    // the looks built from it already must.
    void Listen(const LevelStyle& style, LevelAnimationParts parts);

    void OnEntityAdded(Entity& e) override;
    void OnEntityRemoved(Entity&) override {}
    void OnPowerUpdate(bool) override {}
    void OnEndTouch() override {}

protected:
    void OnDestroy() override;

private:
    World* LevelWorld();

    const LevelStyle* style_ = nullptr;
    LevelAnimationParts parts_;
};

}  // namespace annelid
