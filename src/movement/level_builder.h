#pragma once

#include <span>
#include <string>
#include <string_view>

#include "host/core/game_object.h"
#include "host/core/int2.h"
#include "host/core/scene.h"
#include "world/cell_list.h"
#include "world/head.h"
#include "world/world.h"
#include "world/world_holder.h"
#include "world/worm_start.h"

namespace annelid {

// Builds a level's objects in code, each kind of object with the component bundle
// a level file gives it: the root with its world and worm start list, worm heads
// and bodies, pushable and fixed blocks. The objects stay under the root in the
// order they were added, which is the level's hierarchy order.
class LevelBuilder {
public:
    explicit LevelBuilder(host::Scene& scene, std::string name = "Level");

    host::GameObject& Root() const { return *root_; }
    World& world() const { return holder_->world; }
    WormStart& wormStart() const { return *wormStart_; }

    // Rows from the top (highest y) down: '#' is terrain, a digit that terrain byte,
    // anything else open floor, so a drawn board can be passed as it is.
    void SetTerrain(std::span<const std::string_view> rows);
    // An open grid framed by terrain.
    void SetTerrainDimensions(int32_t width, int32_t height) { world().SetTerrainDimensions(width, height); }

    // Head, worm controller (fixed; `pushable` lets other worms shove it), worm
    // retriever and worm snapshot.
    Head& AddHead(std::string name, host::Int2 at, host::Int2 facing, bool pushable = false);
    // Body, part controller (pushable while loose), worm retriever and worm
    // snapshot. With `attachTo` it is listed behind that head in the worm start list.
    Body& AddBody(std::string name, host::Int2 at, host::Int2 facing, Head* attachTo = nullptr);
    // Machine, pushable controller, retriever and entity snapshot.
    Machine& AddBlock(std::string name, host::Int2 at, CellList cells = MakeCells({{0, 0}}),
                      bool pushable = true);
    // A machine that never moves: a retriever without a controller.
    Machine& AddWall(std::string name, host::Int2 at, CellList cells = MakeCells({{0, 0}}));

private:
    host::GameObject& NewChild(std::string name, host::Int2 at);

    host::Scene* scene_;
    host::GameObject* root_;
    WorldHolder* holder_;
    WormStart* wormStart_;
};

}  // namespace annelid
