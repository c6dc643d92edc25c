#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "host/core/int2.h"

namespace annelid {

// The cells an entity covers, as offsets from its anchor. A list is never edited
// in place: a change replaces the whole list, so snapshots may share it.
using CellList = std::shared_ptr<const std::vector<host::Int2>>;

CellList MakeCells(std::vector<host::Int2> cells);
inline CellList MakeCells(std::initializer_list<host::Int2> cells) {
    return MakeCells(std::vector<host::Int2>(cells));
}

// A null list reads as empty, so authored data without cells cannot crash a lookup.
inline std::span<const host::Int2> CellsOf(const CellList& cells) {
    return cells ? std::span<const host::Int2>(*cells) : std::span<const host::Int2>();
}

}  // namespace annelid
