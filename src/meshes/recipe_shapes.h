#pragma once

#include <memory>
#include <optional>
#include <span>

#include "host/core/math.h"
#include "host/render/mesh.h"

namespace annelid {

// The solid shapes the mesh recipes are made of, each centred on the origin
// (an extrusion stands on it) with normals and one colour per vertex.

// A box whose edges and corners are cut off by `bevel` (0: a plain box). Faces
// turned upward take `top` when given.
std::shared_ptr<host::Mesh> MakeBeveledBox(host::Vec3 size, float bevel, host::Color color,
                                           std::optional<host::Color> top = std::nullopt);
// Along y; a top radius of 0 makes a cone. Smooth sides, flat caps (`top` colours the upper cap).
std::shared_ptr<host::Mesh> MakeCylinder(float radiusBottom, float radiusTop, float height, int sides,
                                         host::Color color, std::optional<host::Color> top = std::nullopt);
// `rings` bands from pole to pole and `sides` around; 2 rings and 4 sides make an octahedron.
std::shared_ptr<host::Mesh> MakeSphere(float radius, int rings, int sides, host::Color color);
// A convex outline in the x-z plane raised from y = 0 to `height`.
std::shared_ptr<host::Mesh> MakeExtrusion(std::span<const host::Vec2> outline, float height,
                                          host::Color color, std::optional<host::Color> top = std::nullopt);
// Every triangle gets its own corners and its face's normal, for a cut-stone look.
void MakeFlat(host::Mesh& mesh);

}  // namespace annelid
