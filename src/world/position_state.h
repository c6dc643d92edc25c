#pragma once

#include <cstdint>

#include "host/core/field_codec.h"

namespace annelid {

// What a cell holds, as the world answers it.
enum class PositionState : int32_t { Terrain = 0, Entity = 1, Free = 2 };

}  // namespace annelid

HOST_ENUM_NAMES(annelid::PositionState, {"Terrain", annelid::PositionState::Terrain},
                {"Entity", annelid::PositionState::Entity}, {"Free", annelid::PositionState::Free});
