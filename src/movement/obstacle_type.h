#pragma once

#include <cstdint>

#include "host/core/field_codec.h"

namespace annelid {

// What stands in the way of a move: nothing that cannot be shoved, or a block.
enum class ObstacleType : int32_t { None = 0, Block = 1 };

}  // namespace annelid

HOST_ENUM_NAMES(annelid::ObstacleType, {"None", annelid::ObstacleType::None},
                {"Block", annelid::ObstacleType::Block});
