#pragma once

#include <memory>
#include <span>

#include "host/core/math.h"
#include "host/render/mesh.h"

namespace host {

// One piece of a merge: a source mesh and where it goes.
struct CombineInstance {
    std::shared_ptr<const Mesh> mesh;
    Mat4 transform{1.0f};
};

// Replaces `target`'s geometry with every piece placed by its matrix, merged
// into one sub-mesh with 32-bit indices. An attribute any piece has is given to
// all vertices (missing normals and uv are zero, missing colours white).
// Normals go through the inverse transpose, so non-uniform scales keep them
// perpendicular; a mirroring matrix also flips its triangles so they still face
// out. Blend shapes are dropped. Pieces without a mesh are skipped.
void CombineMeshes(Mesh& target, std::span<const CombineInstance> pieces);

}  // namespace host
