#pragma once

#include <memory>

#include "host/core/math.h"
#include "host/render/mesh.h"

namespace annelid {

// A butterfly that flies along +y with its back toward +z: a thin body and two
// wings spread along x. Blend shape 0 folds both wings up over its back,
// nearly touching; the animation flaps them by its weight.
std::shared_ptr<host::Mesh> MakeButterfly(host::Color wing, host::Color spots, host::Color body);

}  // namespace annelid
