/*
 * Builds thin meshes out of unbeveled boxes, each box laid along a segment. One helper turns a
 * segment into a placed box; the rod uses it once and the bolt once per stroke, and the mesh
 * builder joins the parts.
 */
#include "meshes/ray_shapes.h"

#include <vector>

#include "meshes/mesh_builder.h"
#include "meshes/recipe_shapes.h"

namespace annelid {

namespace {

constexpr host::Vec3 kUp(0.0f, 1.0f, 0.0f);

host::CombineInstance Rod(host::Vec3 from, host::Vec3 to, float thickness, host::Color color) {
    const host::Vec3 along = to - from;
    const float length = glm::length(along);
    // A segment of zero length has no direction, so it keeps the identity turn instead of dividing
    // by zero.
    const host::Quat turn =
        length > 0.0f ? host::FromToRotation(kUp, along / length) : host::Quat(1, 0, 0, 0);
    return {MakeBeveledBox(host::Vec3(thickness, length, thickness), 0.0f, color),
            host::TRS(0.5f * (from + to), turn, host::Vec3(1.0f))};
}

}  // namespace

std::shared_ptr<host::Mesh> MakeRod(host::Vec3 from, host::Vec3 to, float thickness, host::Color color) {
    MeshBuilder builder;
    builder.combineInstances.push_back(Rod(from, to, thickness, color));
    return builder.GetMesh();
}

std::shared_ptr<host::Mesh> MakeZigZag(int kinks, float amplitude, float thickness, host::Color color) {
    std::vector<host::Vec3> corners{host::Vec3(0.0f)};
    // With 3 kinks the corners sit at heights 1/4, 2/4 and 3/4, on sides +, - and +; with none, a
    // single straight stroke remains.
    for (int i = 1; i <= kinks; ++i) {
        const float side = i % 2 == 1 ? amplitude : -amplitude;
        corners.emplace_back(side, static_cast<float>(i) / static_cast<float>(kinks + 1), 0.0f);
    }
    corners.push_back(kUp);
    MeshBuilder builder;
    for (size_t i = 0; i + 1 < corners.size(); ++i) {
        // Each stroke runs half a thickness past both corners, so the bends close.
        const host::Vec3 reach = 0.5f * thickness * glm::normalize(corners[i + 1] - corners[i]);
        builder.combineInstances.push_back(Rod(corners[i] - reach, corners[i + 1] + reach, thickness, color));
    }
    return builder.GetMesh();
}

}  // namespace annelid
