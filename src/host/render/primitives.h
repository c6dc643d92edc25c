#pragma once

#include <memory>

#include "host/core/math.h"
#include "host/render/mesh.h"

namespace host {

// A box centred on the origin with flat normals (four vertices per face, 24 in
// all) and one vertex colour, for tools, tests and placeholders.
std::shared_ptr<Mesh> MakeBoxMesh(Vec3 size, Color color, std::string name = "Box");

}  // namespace host
