#include "headless/board_text.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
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

// The worm marks of the board: each segment's head's place in the head list,
// found once per segment rather than by walking up the chain from every cell.
class WormIndex {
public:
    explicit WormIndex(const std::vector<Head*>& heads) : missing_(heads.size()) {
        for (size_t k = 0; k < heads.size(); ++k)
            byHead_.emplace(heads[k], k);
    }

    // Heads not in the list (and a loose chain's first segment) share the mark past the last.
    size_t OfHead(const Worm* head) const {
        auto it = byHead_.find(head);
        return it != byHead_.end() ? it->second : missing_;
    }
    size_t OfChain(const Worm& segment) { return OfHead(FirstOf(segment)); }

private:
    const Worm* FirstOf(const Worm& segment) {
        path_.clear();
        const Worm* w = &segment;
        const Worm* first = nullptr;
        while (w) {
            if (auto it = firstOf_.find(w); it != firstOf_.end()) {
                first = it->second;
                break;
            }
            path_.push_back(w);
            if (!w->parent)
                first = w;
            w = w->parent;
        }
        for (const Worm* on : path_)
            firstOf_.emplace(on, first);
        return first;
    }

    size_t missing_;
    std::unordered_map<const Worm*, size_t> byHead_;
    std::unordered_map<const Worm*, const Worm*> firstOf_;
    std::vector<const Worm*> path_;
};

std::string EntityGlyph(const Entity& entity, WormIndex& worms) {
    if (const auto* head = dynamic_cast<const Head*>(&entity))
        return {WormMark(worms.OfHead(head)), Arrow(head->direction)};
    if (const auto* worm = dynamic_cast<const Worm*>(&entity)) {
        if (!worm->parent)
            return "o ";
        return {WormMark(worms.OfChain(*worm)), 'o'};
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
    // What lies under the cells, one flag per cell, so that no cell searches a list.
    enum Under : uint8_t { kGoal = 1, kPlate = 2, kLine = 4 };
    std::vector<uint8_t> under(
        static_cast<size_t>(std::max(world.width, 0)) * static_cast<size_t>(std::max(world.height, 0)), 0);
    auto mark = [&](host::Int2 cell, Under what) {
        if (cell.x >= 0 && cell.y >= 0 && cell.x < world.width && cell.y < world.height)
            under[static_cast<size_t>(cell.y) * static_cast<size_t>(world.width) +
                  static_cast<size_t>(cell.x)] |= what;
    };
    for (const ActionComplete* goal : levelRoot.GetComponentsInChildren<ActionComplete>(true)) {
        if (const auto* entity = goal->gameObject().GetComponent<Entity>())
            mark(entity->position, kGoal);
    }

    // Plates and lines cover no cell; they show only where nothing stands on them.
    for (PowerButton* button : levelRoot.GetComponentsInChildren<PowerButton>(true)) {
        if (const auto* entity = button->gameObject().GetComponent<Entity>()) {
            for (host::Int2 offset : CellsOf(button->source))
                mark(entity->FromLocalToWorld(offset), kPlate);
        }
    }
    for (PowerLine* line : levelRoot.GetComponentsInChildren<PowerLine>(true)) {
        if (const auto* entity = line->gameObject().GetComponent<Entity>()) {
            for (host::Int2 offset : CellsOf(line->source))
                mark(entity->FromLocalToWorld(offset), kLine);
        }
    }
    WormIndex worms(heads);

    std::string text;
    for (int32_t y = world.height - 1; y >= 0; --y) {
        for (int32_t x = 0; x < world.width; ++x) {
            const host::Int2 cell{x, y};
            const uint8_t below =
                under[static_cast<size_t>(y) * static_cast<size_t>(world.width) + static_cast<size_t>(x)];
            if (const Entity* occupant = world.position.Find(cell)) {
                text += EntityGlyph(*occupant, worms);
            } else if (world.GetTerrainValue(x, y) != 0) {
                text += TerrainGlyph(world.GetTerrainValue(x, y));
            } else if (below & kGoal) {
                text += "()";
            } else if (below & kPlate) {
                text += "__";
            } else if (below & kLine) {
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
