#pragma once

#include "host/core/int2.h"

namespace annelid::testing {

inline constexpr host::Int2 kRight{1, 0};
inline constexpr host::Int2 kLeft{-1, 0};
inline constexpr host::Int2 kUp{0, 1};
inline constexpr host::Int2 kDown{0, -1};

}  // namespace annelid::testing
