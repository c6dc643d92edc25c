#pragma once

#include <memory>
#include <string>

#include "host/core/scene.h"
#include "host/core/transform.h"
#include "host/render/camera.h"
#include "host/render/mesh_filter.h"
#include "host/render/primitives.h"
#include "host/render/renderer.h"

namespace annelid::testing {

inline host::MeshRenderer& AddBox(host::Scene& scene, const std::string& name, host::Vec3 position,
                                  const std::shared_ptr<host::Material>& material,
                                  host::Color color = host::Color{1, 1, 1, 1}, int layer = 0) {
    host::GameObject& go = scene.NewObject(name);
    go.SetLayer(layer);
    go.transform().SetPosition(position);
    go.AddComponent<host::MeshFilter>().mesh = host::MakeBoxMesh(host::Vec3(1.0f), color, name);
    auto& renderer = go.AddComponent<host::MeshRenderer>();
    renderer.SetSharedMaterial(material);
    return renderer;
}

// A camera at `position` looking at `target`.
inline host::Camera& AddCamera(host::Scene& scene, const std::string& name, host::Vec3 position,
                               host::Vec3 target) {
    host::GameObject& go = scene.NewObject(name);
    go.transform().SetPosition(position);
    go.transform().SetRotation(host::LookRotation(target - position));
    return go.AddComponent<host::Camera>();
}

}  // namespace annelid::testing
