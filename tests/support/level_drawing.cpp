#include "support/level_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "level/register_level_components.h"
#include "levelfile/level_file.h"
#include "support/board_drawing.h"
#include "support/clip_probe.h"

namespace annelid::testing {

namespace {

std::string At(host::Int2 c) {
    return "[" + std::to_string(c.x) + ", " + std::to_string(c.y) + "]";
}

std::string Face(host::Int2 facing) {
    return std::string(1, facing.x > 0 ? 'R' : facing.x < 0 ? 'L' : facing.y > 0 ? 'U' : 'D');
}

// Bottom row first, as the level file lists what stands on the floor.
bool BottomUp(const BoardDrawing::Cell* a, const BoardDrawing::Cell* b) {
    return a->at.y != b->at.y ? a->at.y < b->at.y : a->at.x < b->at.x;
}

}  // namespace

std::string LevelJson(const std::vector<std::string_view>& rows, const std::string& extraTopLevel) {
    const BoardDrawing drawing(rows);
    std::string terrain;
    for (const std::string& row : drawing.TerrainRows())
        terrain += std::string(terrain.empty() ? "" : ", ") + "\"" + row + "\"";

    std::string objects;
    std::string worms;
    auto add = [&](const std::string& object) { objects += (objects.empty() ? "" : ",\n") + object; };
    for (const BoardDrawing::Worm& worm : drawing.worms()) {
        const std::string id(1, static_cast<char>('a' + (worm.mark - '1')));
        // The loader faces a head away from its first body, or left; the file says so only otherwise.
        const host::Int2 loaderFacing =
            worm.bodies.empty() ? host::Int2{-1, 0} : worm.head - worm.bodies.front();
        const std::string face =
            worm.facing == loaderFacing ? "" : ", \"face\": \"" + Face(worm.facing) + "\"";
        add("{\"id\": \"" + id + "\", \"kind\": \"head\", \"at\": " + At(worm.head) + face + "}");
        std::string body;
        for (size_t k = 0; k < worm.bodies.size(); ++k) {
            const std::string bodyId = id + std::to_string(k + 1);
            add("{\"id\": \"" + bodyId + "\", \"kind\": \"body\", \"at\": " + At(worm.bodies[k]) + "}");
            body += std::string(body.empty() ? "" : ", ") + "\"" + bodyId + "\"";
        }
        worms +=
            std::string(worms.empty() ? "" : ", ") + "{\"head\": \"" + id + "\", \"body\": [" + body + "]}";
    }

    std::vector<const BoardDrawing::Cell*> standing;
    for (const BoardDrawing::Cell& cell : drawing.cells()) {
        if (cell.what != BoardDrawing::What::Terrain && cell.what != BoardDrawing::What::Floor)
            standing.push_back(&cell);
    }
    std::sort(standing.begin(), standing.end(), BottomUp);
    int serial = 0;
    for (const BoardDrawing::Cell* cell : standing) {
        const std::string number = std::to_string(serial++);
        if (cell->what == BoardDrawing::What::LooseBody)
            add("{\"id\": \"body" + number + "\", \"kind\": \"body\", \"at\": " + At(cell->at) + "}");
        if (cell->what == BoardDrawing::What::Block && !cell->mark)
            add("{\"id\": \"block" + number + "\", \"kind\": \"block\", \"at\": " + At(cell->at) + "}");
        if (cell->what == BoardDrawing::What::Goal)
            add("{\"id\": \"goal" + number + "\", \"kind\": \"goal\", \"at\": " + At(cell->at) + "}");
        if (cell->what == BoardDrawing::What::FixedBlock ||
            (cell->what == BoardDrawing::What::Block && cell->mark))
            throw std::invalid_argument("a drawn level file takes only one-cell pushable blocks, drawn []");
    }
    return "{\"format\": \"annelid-level/1\", \"name\": \"drawn\", \"terrain\": [" + terrain +
           "],\n\"worms\": [" + worms + "],\n\"objects\": [" + objects + "]" + extraTopLevel + "}";
}

host::ObjectTemplate DrawnLevelTemplate(const std::vector<std::string_view>& rows,
                                        const host::ComponentRegistry& registry) {
    LevelLoad load = ParseLevelFile(LevelJson(rows), "drawn.json", registry);
    EXPECT_TRUE(load.file.has_value()) << load.errors.ToString();
    return load.file ? load.file->level : host::ObjectTemplate{};
}

const host::ComponentRegistry& LevelRegistry() {
    static const host::ComponentRegistry registry = [] {
        host::ComponentRegistry r;
        RegisterLevelComponents(r);
        r.Add<ClipProbe>("ClipProbe");
        return r;
    }();
    return registry;
}

}  // namespace annelid::testing
