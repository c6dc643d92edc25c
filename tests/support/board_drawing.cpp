#include "support/board_drawing.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <stdexcept>

namespace annelid::testing {

namespace {

std::string Where(host::Int2 at) {
    return "(" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")";
}

bool IsLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

host::Int2 Facing(char arrow) {
    switch (arrow) {
        case '>':
            return {1, 0};
        case '<':
            return {-1, 0};
        case '^':
            return {0, 1};
        case 'v':
            return {0, -1};
        default:
            return {0, 0};
    }
}

BoardDrawing::Cell Read(char first, char second, host::Int2 at) {
    using What = BoardDrawing::What;
    BoardDrawing::Cell cell;
    cell.at = at;
    if (first == '#' && (second == '#' || (second >= '2' && second <= '9'))) {
        cell.what = What::Terrain;
        cell.terrain = second == '#' ? 1 : static_cast<uint8_t>(second - '0');
    } else if (first == '.' && second == ' ') {
        cell.what = What::Floor;
    } else if (first == '(' && second == ')') {
        cell.what = What::Goal;
    } else if (first == 'o' && second == ' ') {
        cell.what = What::LooseBody;
    } else if (first >= '1' && first <= '9' && second == 'o') {
        cell.what = What::Body;
        cell.mark = first;
    } else if (first >= '1' && first <= '9' && Facing(second) != host::Int2{0, 0}) {
        cell.what = What::Head;
        cell.mark = first;
        cell.facing = Facing(second);
    } else if (first == '[' && (second == ']' || IsLetter(second))) {
        cell.what = What::Block;
        cell.mark = second == ']' ? 0 : second;
    } else if (first == 'X' && (second == 'X' || IsLetter(second))) {
        cell.what = What::FixedBlock;
        cell.mark = second == 'X' ? 0 : second;
    } else {
        throw std::invalid_argument("no such cell in the board legend at " + Where(at) + ": '" +
                                    std::string{first, second} + "'");
    }
    return cell;
}

}  // namespace

BoardDrawing::BoardDrawing(const std::vector<std::string_view>& rows) {
    height_ = static_cast<int32_t>(rows.size());
    for (int32_t r = 0; r < height_; ++r) {
        const std::string_view row = rows[static_cast<size_t>(r)];
        if (row.size() % 2 != 0)
            throw std::invalid_argument("row " + std::to_string(r) + " is not two characters a cell");
        width_ = std::max(width_, static_cast<int32_t>(row.size() / 2));
        for (size_t x = 0; x + 1 < row.size(); x += 2) {
            const host::Int2 at{static_cast<int32_t>(x / 2), height_ - 1 - r};
            cells_.push_back(Read(row[x], row[x + 1], at));
        }
    }
    ChainWorms();
    GroupBlocks();
}

const BoardDrawing::Cell* BoardDrawing::At(host::Int2 at) const {
    for (const Cell& cell : cells_) {
        if (cell.at == at)
            return &cell;
    }
    return nullptr;
}

void BoardDrawing::ChainWorms() {
    std::set<host::Int2> used;
    for (const Cell& cell : cells_) {
        if (cell.what != What::Head)
            continue;
        for (const Worm& other : worms_) {
            if (other.mark == cell.mark)
                throw std::invalid_argument("worm " + std::string(1, cell.mark) + " has a second head at " +
                                            Where(cell.at));
        }
        Worm worm{cell.mark, cell.at, cell.facing, {}};
        used.insert(cell.at);
        for (bool grew = true; grew;) {
            grew = false;
            const host::Int2 last = worm.bodies.empty() ? worm.head : worm.bodies.back();
            for (host::Int2 step :
                 {host::Int2{1, 0}, host::Int2{0, 1}, host::Int2{-1, 0}, host::Int2{0, -1}}) {
                const host::Int2 next = last + step;
                const Cell* there = At(next);
                if (there && there->what == What::Body && there->mark == cell.mark && !used.count(next)) {
                    worm.bodies.push_back(next);
                    used.insert(next);
                    grew = true;
                    break;
                }
            }
        }
        worms_.push_back(std::move(worm));
    }
    for (const Cell& cell : cells_) {
        if (cell.what == What::Body && !used.count(cell.at))
            throw std::invalid_argument("a body of worm " + std::string(1, cell.mark) +
                                        " that does not chain to its head at " + Where(cell.at));
    }
    std::sort(worms_.begin(), worms_.end(), [](const Worm& a, const Worm& b) { return a.mark < b.mark; });
    for (size_t k = 0; k < worms_.size(); ++k) {
        if (worms_[k].mark != static_cast<char>('1' + k))
            throw std::invalid_argument("worms are numbered from 1 without a gap; there is no worm " +
                                        std::string(1, static_cast<char>('1' + k)));
    }
}

void BoardDrawing::GroupBlocks() {
    std::map<char, Block> named;
    for (const Cell& cell : cells_) {
        if (cell.what != What::Block && cell.what != What::FixedBlock)
            continue;
        const bool pushable = cell.what == What::Block;
        if (!cell.mark) {
            blocks_.push_back({0, pushable, {cell.at}});
            continue;
        }
        auto [it, fresh] = named.try_emplace(cell.mark, Block{cell.mark, pushable, {}});
        if (it->second.pushable != pushable)
            throw std::invalid_argument("block " + std::string(1, cell.mark) + " is both pushable and fixed");
        it->second.cells.push_back(cell.at);
    }
    // A one-cell name stands where an unnamed cell would; a larger block comes after them.
    std::vector<Block> larger;
    std::vector<Block> ordered;
    for (const Cell& cell : cells_) {
        if (cell.what != What::Block && cell.what != What::FixedBlock)
            continue;
        if (!cell.mark) {
            ordered.push_back({0, cell.what == What::Block, {cell.at}});
        } else if (named.at(cell.mark).cells.size() == 1) {
            ordered.push_back(named.at(cell.mark));
        }
    }
    for (const auto& [name, block] : named) {
        if (block.cells.size() > 1)
            ordered.push_back(block);
    }
    blocks_ = std::move(ordered);
}

std::vector<std::string> BoardDrawing::TerrainRows() const {
    std::vector<std::string> rows(static_cast<size_t>(height_));
    for (const Cell& cell : cells_) {
        std::string& row = rows[static_cast<size_t>(height_ - 1 - cell.at.y)];
        if (cell.what != What::Terrain)
            row += '.';
        else
            row += cell.terrain == 1 ? '#' : static_cast<char>('0' + cell.terrain);
    }
    return rows;
}

char Arrow(host::Int2 facing) {
    if (facing == host::Int2{1, 0})
        return '>';
    if (facing == host::Int2{-1, 0})
        return '<';
    if (facing == host::Int2{0, 1})
        return '^';
    if (facing == host::Int2{0, -1})
        return 'v';
    return '?';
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
