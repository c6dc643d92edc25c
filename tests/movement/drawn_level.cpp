/*
 * Turns a text drawing into a playable level and prints the level's current state back in the same
 * letters, so tests can compare pictures. The constructor works in passes: terrain, then each head
 * with the bodies chained to it, then the glyphs left over, then the multi-cell blocks, and last
 * the start of play. Board() asks the world what stands on each cell and GlyphOf() turns the
 * answer into a letter, so the output follows later moves and pickups.
 */
#include "drawn_level.h"

#include <cctype>
#include <set>
#include <stdexcept>

#include "movement/movement_controller.h"
#include "world/worm.h"

namespace annelid::testing {

namespace {

bool IsHead(char c) {
    return c == 'H' || c == 'K' || c == 'G';
}
bool IsBlock(char c) {
    return c == 'B' || c == 'C' || c == 'D' || c == 'E' || c == 'T';
}

}  // namespace

DrawnLevel::DrawnLevel(host::Scene& scene, const std::vector<std::string_view>& rows)
    : builder(scene, "Drawn"), play(builder.Root()) {
    builder.SetTerrain(rows);
    height_ = static_cast<int32_t>(rows.size());
    for (auto row : rows)
        width_ = std::max(width_, static_cast<int32_t>(row.size()));
    // Reads the drawing by world cell. Row 0 is the top while y grows upwards, so with 3 rows y =
    // 2 is row 0. Outside the drawing it answers '#', which spares the chain walk its bounds
    // checks.
    auto at = [&](host::Int2 c) -> char {
        const int32_t r = height_ - 1 - c.y;
        if (r < 0 || r >= height_ || c.x < 0 ||
            c.x >= static_cast<int32_t>(rows[static_cast<size_t>(r)].size())) {
            return '#';
        }
        return rows[static_cast<size_t>(r)][static_cast<size_t>(c.x)];
    };
    std::vector<host::Int2> reading;
    for (int32_t r = 0; r < height_; ++r) {
        for (int32_t x = 0; x < static_cast<int32_t>(rows[static_cast<size_t>(r)].size()); ++x) {
            reading.push_back({x, height_ - 1 - r});
        }
    }

    std::set<host::Int2> used;
    // The order decides where a chain goes when several neighbours fit.
    const host::Int2 around[] = {kRight, kUp, kLeft, kDown};
    for (host::Int2 cell : reading) {
        const char c = at(cell);
        if (!IsHead(c))
            continue;
        const char bodyGlyph = static_cast<char>(std::tolower(c));
        std::vector<host::Int2> chain{cell};
        used.insert(cell);
        // Extends the chain from its last cell until no unused neighbour carries the body letter.
        // There is no backtracking, so in a branching drawing a body that was passed by ends at
        // the throw below.
        for (bool grew = true; grew;) {
            grew = false;
            for (host::Int2 d : around) {
                const host::Int2 next = chain.back() + d;
                if (at(next) == bodyGlyph && !used.count(next)) {
                    chain.push_back(next);
                    used.insert(next);
                    grew = true;
                    break;
                }
            }
        }
        // For "hH" at x = 1 and 2 in row y = 1 this is (2, 1) - (1, 1) = (1, 0), which is right.
        const host::Int2 facing = chain.size() > 1 ? cell - chain[1] : kRight;
        Head& head = builder.AddHead(std::string(1, c), cell, facing, c == 'G');
        glyphs_[&head] = c;
        heads_[c] = &head;
        for (size_t k = 1; k < chain.size(); ++k) {
            Body& body = builder.AddBody(std::string(1, bodyGlyph) + std::to_string(k), chain[k],
                                         chain[k - 1] - chain[k], &head);
            glyphs_[&body] = bodyGlyph;
        }
    }

    // Filled over the whole board before any of these blocks is built, because a block needs all
    // its cells at once.
    std::map<char, std::vector<host::Int2>> multi;
    for (host::Int2 cell : reading) {
        const char c = at(cell);
        if (used.count(cell))
            continue;
        const std::string name(1, c);
        Entity* made = nullptr;
        if (c == 'o') {
            made =
                &builder.AddBody("o" + std::to_string(cell.x) + "_" + std::to_string(cell.y), cell, kRight);
        } else if (IsBlock(c)) {
            Machine& block = builder.AddBlock(name, cell);
            block.transparent = c == 'T';
            made = &block;
        } else if (c == 'X') {
            made = &builder.AddBlock(name, cell, MakeCells({{0, 0}}), false);
        } else if (c == 'W') {
            made = &builder.AddWall(name, cell);
        } else if (c == 'M' || c == 'N') {
            multi[c].push_back(cell);
        } else if (std::islower(static_cast<unsigned char>(c))) {
            // Loose 'o' was taken above, so a small letter here belongs to no chain.
            throw std::invalid_argument(std::string("body without a head: ") + c);
        }
        if (made)
            glyphs_[made] = c;
    }
    for (const auto& [c, cells] : multi) {
        // Cells are relative to the block's first cell in reading order: (3, 2) and (3, 1) give
        // (0, 0) and (0, -1).
        std::vector<host::Int2> offsets;
        for (host::Int2 cell : cells)
            offsets.push_back(cell - cells.front());
        Machine& block = builder.AddBlock(std::string(1, c), cells.front(), MakeCells(std::move(offsets)));
        glyphs_[&block] = c;
    }
    // Comes last, since the first selection is made among the heads already in the level.
    play.Start();
}

// A body's letter is worked out from its present chain, not from the drawing: an 'o' picked up by
// H has H as its topmost parent and shows as 'h'. The recursion goes one level deep, as the
// topmost segment has no parent.
char DrawnLevel::GlyphOf(const Entity& e) const {
    if (const auto* worm = dynamic_cast<const Worm*>(&e); worm && !dynamic_cast<const Head*>(&e)) {
        const Worm* first = worm;
        while (first->parent)
            first = first->parent;
        if (first == worm)
            return 'o';
        return static_cast<char>(std::tolower(GlyphOf(*first)));
    }
    auto it = glyphs_.find(&e);
    return it == glyphs_.end() ? '?' : it->second;
}

std::string DrawnLevel::Board() const {
    std::string board;
    const World& w = builder.world();
    for (int32_t y = height_ - 1; y >= 0; --y) {
        for (int32_t x = 0; x < width_; ++x) {
            Entity* occupant = nullptr;
            const PositionState state = w.CheckPosition({x, y}, occupant);
            board += state == PositionState::Entity ? GlyphOf(*occupant)
                     : state == PositionState::Free ? '.'
                                                    : '#';
        }
        if (y > 0)
            board += '\n';
    }
    return board;
}

Head& DrawnLevel::HeadAt(char glyph) const {
    // Throws std::out_of_range for a letter that no head was drawn with.
    return *heads_.at(glyph);
}

Entity& DrawnLevel::EntityAt(host::Int2 cell) const {
    Entity* occupant = nullptr;
    builder.world().CheckPosition(cell, occupant);
    if (!occupant)
        throw std::invalid_argument("no entity there");
    return *occupant;
}

std::string DrawnLevel::Names(const std::vector<MovementController*>& controllers) const {
    std::string names;
    for (MovementController* c : controllers)
        names += GlyphOf(*c->Entity());
    return names;
}

std::string Join(const std::vector<std::string_view>& rows) {
    std::string text;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i)
            text += '\n';
        text += rows[i];
    }
    return text;
}

}  // namespace annelid::testing
