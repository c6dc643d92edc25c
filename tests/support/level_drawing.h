#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/core/object_template.h"
#include "host/core/registry.h"

namespace annelid::testing {

// A level file written from a drawing in the board text's legend
// (support/board_drawing.h): terrain, open floor, goals, worms, loose bodies
// and one-cell pushable blocks. Worm 1's head is named "a", worm 2's "b" and
// so on, and the worms are listed in that order.
std::string LevelJson(const std::vector<std::string_view>& rows, const std::string& extraTopLevel = "");

// The drawing loaded through the level loader; a broken drawing fails the test.
host::ObjectTemplate DrawnLevelTemplate(const std::vector<std::string_view>& rows,
                                        const host::ComponentRegistry& registry);

// The registry every level test uses, with all level components registered.
const host::ComponentRegistry& LevelRegistry();

}  // namespace annelid::testing
