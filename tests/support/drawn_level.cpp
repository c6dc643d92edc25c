#include "support/drawn_level.h"

#include <stdexcept>

#include "movement/movement_controller.h"
#include "world/worm.h"

namespace annelid::testing {

namespace {

bool Has(const std::string& names, char name) {
    return name && names.find(name) != std::string::npos;
}

}  // namespace

DrawnLevel::DrawnLevel(host::Scene& scene, const std::vector<std::string_view>& rows,
                       const DrawnTraits& traits)
    : builder(scene, "Drawn"), play(builder.Root()) {
    const BoardDrawing drawing(rows);
    const std::vector<std::string> terrain = drawing.TerrainRows();
    const std::vector<std::string_view> terrainRows(terrain.begin(), terrain.end());
    builder.SetTerrain(terrainRows);
    width_ = drawing.width();
    height_ = drawing.height();

    for (const BoardDrawing::Worm& worm : drawing.worms()) {
        const std::string mark(1, worm.mark);
        Head& head = builder.AddHead(mark, worm.head, worm.facing, Has(traits.shovable, worm.mark));
        heads_[worm.mark] = &head;
        host::Int2 leader = worm.head;
        for (size_t k = 0; k < worm.bodies.size(); ++k) {
            builder.AddBody(mark + "o" + std::to_string(k + 1), worm.bodies[k], leader - worm.bodies[k],
                            &head);
            leader = worm.bodies[k];
        }
    }

    // Loose bodies and one-cell blocks stand in reading order, larger blocks after them.
    size_t nextBlock = 0;
    const std::vector<BoardDrawing::Block>& blocks = drawing.blocks();
    for (const BoardDrawing::Cell& cell : drawing.cells()) {
        if (cell.what == BoardDrawing::What::LooseBody) {
            Entity& body = builder.AddBody("o" + std::to_string(cell.at.x) + "_" + std::to_string(cell.at.y),
                                           cell.at, kRight);
            glyphs_[&body] = "o ";
        } else if (cell.what == BoardDrawing::What::Goal) {
            throw std::invalid_argument("a level of the movement rules has no goals");
        }
        while (nextBlock < blocks.size() && blocks[nextBlock].cells.size() == 1 &&
               blocks[nextBlock].cells.front() == cell.at) {
            const BoardDrawing::Block& block = blocks[nextBlock++];
            const std::string glyph{block.pushable ? '[' : 'X', block.name       ? block.name
                                                                : block.pushable ? ']'
                                                                                 : 'X'};
            Machine* made = nullptr;
            if (Has(traits.walls, block.name)) {
                made = &builder.AddWall(glyph, cell.at);
            } else {
                made = &builder.AddBlock(glyph, cell.at, MakeCells({{0, 0}}), block.pushable);
                made->transparent = Has(traits.transparent, block.name);
            }
            glyphs_[made] = glyph;
        }
    }
    for (; nextBlock < blocks.size(); ++nextBlock) {
        const BoardDrawing::Block& block = blocks[nextBlock];
        std::vector<host::Int2> offsets;
        for (host::Int2 cell : block.cells)
            offsets.push_back(cell - block.cells.front());
        const std::string glyph{block.pushable ? '[' : 'X', block.name};
        Machine& made =
            builder.AddBlock(glyph, block.cells.front(), MakeCells(std::move(offsets)), block.pushable);
        made.transparent = Has(traits.transparent, block.name);
        glyphs_[&made] = glyph;
    }
    play.Start();
}

std::string DrawnLevel::GlyphOf(const Entity& e) const {
    if (const auto* worm = dynamic_cast<const Worm*>(&e)) {
        const Worm* first = worm;
        while (first->parent)
            first = first->parent;
        const auto* head = dynamic_cast<const Head*>(first);
        if (!head)
            return "o ";
        for (const auto& [mark, h] : heads_) {
            if (h == head)
                return worm == first ? std::string{mark, Arrow(e.direction)} : std::string{mark, 'o'};
        }
        return "??";
    }
    auto it = glyphs_.find(&e);
    return it == glyphs_.end() ? "??" : it->second;
}

std::string DrawnLevel::Board() const {
    std::string board;
    const World& w = builder.world();
    for (int32_t y = height_ - 1; y >= 0; --y) {
        for (int32_t x = 0; x < width_; ++x) {
            Entity* occupant = nullptr;
            const PositionState state = w.CheckPosition({x, y}, occupant);
            board += state == PositionState::Entity ? GlyphOf(*occupant)
                     : state == PositionState::Free ? ". "
                                                    : "##";
        }
        if (y > 0)
            board += '\n';
    }
    return board;
}

Head& DrawnLevel::HeadAt(char mark) const {
    return *heads_.at(mark);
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

}  // namespace annelid::testing
