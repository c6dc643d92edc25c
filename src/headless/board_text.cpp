#include "headless/board_text.h"

#include <algorithm>
#include <vector>

#include "actions/action_complete.h"
#include "levelfile/object_kinds.h"
#include "movement/pushable_controller.h"
#include "power/power_button.h"
#include "power/power_line.h"
#include "power/power_transmitter.h"
#include "world/head.h"
#include "world/world_holder.h"

namespace annelid {

namespace {

char WormMark(size_t index) {
    return index < 9 ? static_cast<char>('1' + index) : static_cast<char>('a' + (index - 9) % 26);
}

char Arrow(host::Int2 direction) {
    if (direction == host::Int2::Right())
        return '>';
    if (direction == host::Int2::Left())
        return '<';
    if (direction == host::Int2::Up())
        return '^';
    if (direction == host::Int2::Down())
        return 'v';
    return '?';
}

size_t HeadIndex(const std::vector<Head*>& heads, const Worm* first) {
    auto it = std::find(heads.begin(), heads.end(), first);
    return static_cast<size_t>(it - heads.begin());
}

std::string EntityGlyph(const Entity& entity, const std::vector<Head*>& heads) {
    if (const auto* head = dynamic_cast<const Head*>(&entity))
        return {WormMark(HeadIndex(heads, head)), Arrow(head->direction)};
    if (const auto* worm = dynamic_cast<const Worm*>(&entity)) {
        if (!worm->parent)
            return "o ";
        const Worm* first = worm;
        while (first->parent)
            first = first->parent;
        return {WormMark(HeadIndex(heads, first)), 'o'};
    }
    if (dynamic_cast<const Machine*>(&entity)) {
        const auto* controller = entity.gameObject().GetComponent<PushableController>();
        const bool pushable = controller && controller->pushable;
        if (entity.gameObject().GetComponent<PowerTransmitter>())
            return pushable ? "[+" : "++";
        return pushable ? "[]" : "XX";
    }
    return "**";
}

std::string TerrainGlyph(uint8_t value) {
    if (value == 0)
        return ". ";
    if (value == 1)
        return "##";
    return value <= 9 ? std::string{'#', static_cast<char>('0' + value)} : "#+";
}

std::string WormLine(size_t index, const Head& head) {
    int length = 0;
    for (const Worm* w = &head; w; w = w->child)
        ++length;
    std::string line = "worm " + std::string(1, WormMark(index)) + " " + head.gameObject().Name() + ": ";
    if (head.completed)
        return line + "done, length " + std::to_string(length);
    line += "head (" + std::to_string(head.position.x) + ", " + std::to_string(head.position.y) +
            ") facing " + kind_parts::FaceLetter(head.direction) + ", length " + std::to_string(length);
    if (head.destroyed)
        line += ", destroyed";
    if (head.inUsage)
        line += ", selected";
    return line;
}

}  // namespace

std::string BoardText(const host::GameObject& levelRoot) {
    const WorldHolder* holder = levelRoot.GetComponentInChildren<WorldHolder>(true);
    if (!holder)
        return "no world\n";
    const World& world = holder->world;
    const std::vector<Head*> heads = levelRoot.GetComponentsInChildren<Head>(true);
    std::vector<host::Int2> goals;
    for (const ActionComplete* goal : levelRoot.GetComponentsInChildren<ActionComplete>(true)) {
        if (const auto* entity = goal->gameObject().GetComponent<Entity>())
            goals.push_back(entity->position);
    }

    // Plates and lines cover no cell; they show only where nothing stands on them.
    std::vector<host::Int2> plates;
    for (PowerButton* button : levelRoot.GetComponentsInChildren<PowerButton>(true)) {
        if (const auto* entity = button->gameObject().GetComponent<Entity>()) {
            for (host::Int2 offset : CellsOf(button->source))
                plates.push_back(entity->FromLocalToWorld(offset));
        }
    }
    std::vector<host::Int2> lines;
    for (PowerLine* line : levelRoot.GetComponentsInChildren<PowerLine>(true)) {
        if (const auto* entity = line->gameObject().GetComponent<Entity>()) {
            for (host::Int2 offset : CellsOf(line->source))
                lines.push_back(entity->FromLocalToWorld(offset));
        }
    }
    auto has = [](const std::vector<host::Int2>& cells, host::Int2 cell) {
        return std::find(cells.begin(), cells.end(), cell) != cells.end();
    };

    std::string text;
    for (int32_t y = world.height - 1; y >= 0; --y) {
        for (int32_t x = 0; x < world.width; ++x) {
            const host::Int2 cell{x, y};
            if (const Entity* occupant = world.position.Find(cell)) {
                text += EntityGlyph(*occupant, heads);
            } else if (world.GetTerrainValue(x, y) != 0) {
                text += TerrainGlyph(world.GetTerrainValue(x, y));
            } else if (has(goals, cell)) {
                text += "()";
            } else if (has(plates, cell)) {
                text += "__";
            } else if (has(lines, cell)) {
                text += "--";
            } else {
                text += TerrainGlyph(world.GetTerrainValue(x, y));
            }
        }
        text += "\n";
    }
    for (size_t k = 0; k < heads.size(); ++k)
        text += WormLine(k, *heads[k]) + "\n";
    return text;
}

}  // namespace annelid
