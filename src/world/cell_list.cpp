/*
 * Moves the given cells into one shared, read-only heap vector.
 */
#include "world/cell_list.h"

namespace annelid {

CellList MakeCells(std::vector<host::Int2> cells) {
    return std::make_shared<const std::vector<host::Int2>>(std::move(cells));
}

}  // namespace annelid
