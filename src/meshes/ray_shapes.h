#pragma once

#include <memory>

#include "host/core/math.h"
#include "host/render/mesh.h"

namespace annelid {

// The thin shapes the power animations stretch after the model: straight rays
// and zig-zag bolts, each one colour.

// A square rod `thickness` across, from `from` to `to`.
std::shared_ptr<host::Mesh> MakeRod(host::Vec3 from, host::Vec3 to, float thickness, host::Color color);
// A bolt one unit along +y from the origin, kinking `kinks` times to alternate
// sides along x by `amplitude`; both ends lie on the y axis.
std::shared_ptr<host::Mesh> MakeZigZag(int kinks, float amplitude, float thickness, host::Color color);

}  // namespace annelid
