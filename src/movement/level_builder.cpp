/*
 * Assembles a level in code, from text rows for the terrain and one call per entity. Everything
 * hangs below a single root object that holds the world and the list of worms to connect at the
 * start. Each Add method creates a child at a grid cell, fills in its entity and attaches the
 * controller, retriever and command generator that suit its kind. Bodies given a head are only
 * noted in the start list here, so the head must be added before them.
 */
#include "movement/level_builder.h"

#include <algorithm>

#include "commands/command_generator.h"
#include "movement/movement_controller_retriever.h"
#include "movement/pushable_controller.h"
#include "movement/worm_controller.h"

namespace annelid {

// The holder and the worm start are components of the root's object, so root_ has to be
// initialized before them; members initialize in the order of their declaration, not of this list.
LevelBuilder::LevelBuilder(host::Scene& scene, std::string name)
    : scene_(&scene),
      root_(&scene.NewObject(std::move(name))),
      holder_(&root_->AddComponent<WorldHolder>()),
      wormStart_(&root_->AddComponent<WormStart>()) {}

void LevelBuilder::SetTerrain(std::span<const std::string_view> rows) {
    int32_t width = 0;
    // The longest row sets the width: rows of 3 and 5 characters give 5.
    for (std::string_view row : rows)
        width = std::max(width, static_cast<int32_t>(row.size()));
    const auto height = static_cast<int32_t>(rows.size());
    World& w = world();
    w.width = width;
    w.height = height;
    // Cells that a shorter row does not reach keep this 0, which is open floor.
    w.terrain.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    for (int32_t r = 0; r < height; ++r) {
        // Rows read from top to bottom while y grows upward: of three rows, the first fills y = 2
        // and the last y = 0.
        const int32_t y = height - 1 - r;
        for (int32_t x = 0; x < static_cast<int32_t>(rows[static_cast<size_t>(r)].size()); ++x) {
            const char c = rows[static_cast<size_t>(r)][static_cast<size_t>(x)];
            // '#' and '1' both store 1 and '7' stores 7; other characters, '0' included, leave the
            // cell at 0.
            if (c == '#')
                w.SetTerrainValue(x, y, 1);
            if (c >= '1' && c <= '9')
                w.SetTerrainValue(x, y, static_cast<uint8_t>(c - '0'));
        }
    }
    w.position.FitTo(width, height);
}

host::GameObject& LevelBuilder::NewChild(std::string name, host::Int2 at) {
    host::GameObject& object = scene_->NewObject(std::move(name), &root_->transform());
    // Grid y becomes world z, so cell (2, 3) stands at (2, 0, 3). The callers store the same cell
    // in the entity's position, and the two have to agree.
    object.transform().SetPosition(host::Vec3(static_cast<float>(at.x), 0.0f, static_cast<float>(at.y)));
    return object;
}

Head& LevelBuilder::AddHead(std::string name, host::Int2 at, host::Int2 facing, bool pushable) {
    host::GameObject& object = NewChild(std::move(name), at);
    Head& head = object.AddComponent<Head>();
    head.position = at;
    head.direction = facing;
    // One cell at offset (0, 0): a head covers just the cell it stands on.
    head.cells = MakeCells({{0, 0}});
    auto& controller = object.AddComponent<WormController>();
    controller.isFixed = true;
    controller.pushable = pushable;
    object.AddComponent<MovementControllerRetrieverWorm>();
    object.AddComponent<WormCommandGenerator>();
    return head;
}

Body& LevelBuilder::AddBody(std::string name, host::Int2 at, host::Int2 facing, Head* attachTo) {
    host::GameObject& object = NewChild(std::move(name), at);
    Body& body = object.AddComponent<Body>();
    body.position = at;
    body.direction = facing;
    body.cells = MakeCells({{0, 0}});
    object.AddComponent<PushableWormPartController>().pushable = true;
    object.AddComponent<MovementControllerRetrieverWorm>();
    object.AddComponent<WormCommandGenerator>();
    // Without a head the body stays loose and no start entry mentions it.
    if (attachTo) {
        auto& parts = wormStart_->parts;
        auto it =
            std::find_if(parts.begin(), parts.end(), [&](const WormSetup& s) { return s.snake == attachTo; });
        // The first body for a head creates its entry and later ones join it, in call order:
        // adding A and then B gives the parts A, B.
        if (it == parts.end())
            it = parts.insert(parts.end(), WormSetup{attachTo, {}});
        it->parts.push_back(&body);
    }
    return body;
}

Machine& LevelBuilder::AddBlock(std::string name, host::Int2 at, CellList cells, bool pushable) {
    host::GameObject& object = NewChild(std::move(name), at);
    Machine& block = object.AddComponent<Machine>();
    block.position = at;
    block.direction = host::Int2::Left();
    block.cells = std::move(cells);
    // The controller is added even when `pushable` is false, so a block that cannot be pushed
    // still differs from a wall, which gets none.
    object.AddComponent<PushableController>().pushable = pushable;
    object.AddComponent<MovementControllerRetriever>();
    object.AddComponent<EntityCommandGenerator>();
    return block;
}

Machine& LevelBuilder::AddWall(std::string name, host::Int2 at, CellList cells) {
    host::GameObject& object = NewChild(std::move(name), at);
    Machine& wall = object.AddComponent<Machine>();
    wall.position = at;
    wall.direction = host::Int2::Left();
    wall.cells = std::move(cells);
    // No pushable controller comes before this, unlike in AddBlock; the retriever and the
    // generator are the same.
    object.AddComponent<MovementControllerRetriever>();
    object.AddComponent<EntityCommandGenerator>();
    return wall;
}

}  // namespace annelid
