#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "host/render/mesh.h"

namespace annelid {

// The names of the shapes a planet file may grow on its tiles.
const std::vector<std::string_view>& PlanetDecorationShapes();

// The shape called `name`, built once and shared, or null for an unknown name.
// Shapes stand on the origin with +y up, sized for a model scale of about 3.5
// on a planet of unit radius.
std::shared_ptr<const host::Mesh> PlanetDecorationShape(std::string_view name);

}  // namespace annelid
