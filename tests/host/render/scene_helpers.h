/*
 * Builds the boxes and cameras that the render tests place in a Scene. Each helper creates a named
 * object, positions it, adds its components and returns the main one by reference, so a test can
 * go on adjusting it.
 */
#pragma once

#include <memory>
#include <string>

#include "host/core/scene.h"
#include "host/core/transform.h"
#include "host/render/camera.h"
#include "host/render/mesh_filter.h"
#include "host/render/primitives.h"
#include "host/render/renderer.h"

namespace host::testing {

// Each call makes a new unit mesh, so editing one box's mesh leaves the others alone; only the
// material is shared. The material may be null.
inline MeshRenderer& AddBox(Scene& scene, const std::string& name, Vec3 position,
                            const std::shared_ptr<Material>& material, Color color = Color{1, 1, 1, 1},
                            int layer = 0) {
    GameObject& go = scene.NewObject(name);
    go.SetLayer(layer);
    go.transform().SetPosition(position);
    go.AddComponent<MeshFilter>().mesh = MakeBoxMesh(Vec3(1.0f), color, name);
    auto& renderer = go.AddComponent<MeshRenderer>();
    renderer.SetSharedMaterial(material);
    return renderer;
}

// A camera at `position` looking at `target`.
inline Camera& AddCamera(Scene& scene, const std::string& name, Vec3 position, Vec3 target) {
    GameObject& go = scene.NewObject(name);
    go.transform().SetPosition(position);
    // The view direction is target minus position, so the two points must differ.
    go.transform().SetRotation(LookRotation(target - position));
    return go.AddComponent<Camera>();
}

}  // namespace host::testing
