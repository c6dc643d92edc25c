#pragma once

#include "host/core/game_object.h"
#include "meshes/world_style.h"

namespace annelid {

// Told the level's world style when the level starts: the players whose sound
// depends on the biome (its ambience, the slide of its blocks).
class IWorldStyleListener {
public:
    virtual ~IWorldStyleListener() = default;
    virtual void OnWorldStyle(const WorldStyle& style) = 0;
};

// Hands `style` to every world-style listener at or under `root`, in scene order.
void HandWorldStyle(host::GameObject& root, const WorldStyle& style);

}  // namespace annelid
