#pragma once

#include <memory>

#include "host/core/component.h"
#include "host/core/registry.h"
#include "host/render/asset_fields.h"
#include "host/render/mesh.h"

namespace host {

// Holds the mesh that the MeshRenderer on the same object draws. The mesh is
// shared: generators rebuild it in place and every holder of it sees the change.
class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;

    const std::shared_ptr<Mesh>& SharedMesh() const { return mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> m) { mesh = std::move(m); }

    static void Describe(ComponentFields<MeshFilter>& f) { f.Field("mesh", &MeshFilter::mesh); }
};

}  // namespace host
