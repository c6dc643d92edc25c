#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/core/object_template.h"
#include "host/core/registry.h"

namespace annelid::testing {

// A level file written from a drawing, top row first:
//   #  terrain     .  open floor     G  an open goal
//   A B C  worm heads, in scene order A, B, C     a b c  their bodies, chained
//   from the head through neighbouring cells       o  a loose body
//   X  a pushable block
// A head faces away from its first body (left when it has none).
std::string LevelJson(const std::vector<std::string_view>& rows, const std::string& extraTopLevel = "");

// The drawing loaded through the level loader; a broken drawing fails the test.
host::ObjectTemplate DrawnLevelTemplate(const std::vector<std::string_view>& rows,
                                        const host::ComponentRegistry& registry);

// The registry every level test uses, with all level components registered.
const host::ComponentRegistry& LevelRegistry();

}  // namespace annelid::testing
