#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/int2.h"

namespace annelid::testing {

// A board drawn as the board text prints it (headless/board_text.h), two
// characters a cell, top row (highest y) first:
//   ##  terrain (#2 to #9 for other terrain bytes)   .   open floor
//   1>  head of worm 1 facing right (< left, ^ up, v down)
//   1o  body of worm 1                                o   loose body
//   []  pushable block cell      XX  fixed block cell      ()  free goal
// Worms are numbered in head order, and a worm's bodies chain from its head
// through neighbouring cells. The board text shows every block cell alike; a
// drawing may name a block by putting a letter in place of the second
// character ([B, XB): the cells of one name are one block, each unnamed cell
// a block of its own.
class BoardDrawing {
public:
    enum class What { Terrain, Floor, Goal, Head, Body, LooseBody, Block, FixedBlock };
    struct Cell {
        What what = What::Floor;
        host::Int2 at;
        // A worm's mark ('1' ...), a block's name, or 0.
        char mark = 0;
        // A head's facing.
        host::Int2 facing;
        uint8_t terrain = 0;
    };
    struct Worm {
        char mark = 0;
        host::Int2 head;
        host::Int2 facing;
        // From the one behind the head to the tail.
        std::vector<host::Int2> bodies;
    };
    struct Block {
        // Its letter, or 0 for an unnamed cell.
        char name = 0;
        bool pushable = true;
        // In reading order; the first is the block's anchor.
        std::vector<host::Int2> cells;
    };

    // A drawing that breaks the legend throws std::invalid_argument naming the cell.
    explicit BoardDrawing(const std::vector<std::string_view>& rows);

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    // Every cell, in reading order (top row first, left to right).
    const std::vector<Cell>& cells() const { return cells_; }
    // Null outside the drawing.
    const Cell* At(host::Int2 at) const;
    // In mark order.
    const std::vector<Worm>& worms() const { return worms_; }
    // Unnamed cells and one-cell names in reading order, then blocks of more
    // cells in name order.
    const std::vector<Block>& blocks() const { return blocks_; }
    // One character a cell, '#' or a terrain digit where raised and '.' elsewhere.
    std::vector<std::string> TerrainRows() const;

private:
    void ChainWorms();
    void GroupBlocks();

    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<Cell> cells_;
    std::vector<Worm> worms_;
    std::vector<Block> blocks_;
};

// The arrow the board text draws for a facing.
char Arrow(host::Int2 facing);

// Joins drawing rows with newlines, as a board printed row by row reads.
std::string Join(const std::vector<std::string_view>& rows);

}  // namespace annelid::testing
