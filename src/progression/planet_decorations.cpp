#include "progression/planet_decorations.h"

#include <cmath>
#include <map>
#include <mutex>
#include <string>

#include "progression/flat_mesh.h"

namespace annelid {

namespace {

using host::Color;
using host::Vec3;

const Color kBark{0.42f, 0.28f, 0.16f, 1.0f};

std::shared_ptr<const host::Mesh> Tree() {
    FlatMesh mesh;
    AddFrustum(mesh, 0.0f, 0.0035f, 0.012f, 0.003f, 5, kBark);
    AddBipyramid(mesh, Vec3(0.0f, 0.019f, 0.0f), 0.012f, 0.008f, 0.012f, 6, {0.24f, 0.58f, 0.22f, 1.0f});
    return mesh.Build("tree");
}

std::shared_ptr<const host::Mesh> Pine(Color needles) {
    FlatMesh mesh;
    AddFrustum(mesh, 0.0f, 0.003f, 0.008f, 0.0025f, 5, kBark);
    AddFrustum(mesh, 0.007f, 0.011f, 0.024f, 0.0f, 6, needles);
    AddFrustum(mesh, 0.016f, 0.008f, 0.032f, 0.0f, 6, needles, 0.5f);
    return mesh.Build("pine");
}

std::shared_ptr<const host::Mesh> Bush() {
    FlatMesh mesh;
    AddBipyramid(mesh, Vec3(0.0f, 0.004f, 0.0f), 0.008f, 0.004f, 0.006f, 5, {0.33f, 0.62f, 0.25f, 1.0f});
    AddBipyramid(mesh, Vec3(0.007f, 0.003f, 0.003f), 0.005f, 0.003f, 0.004f, 5, {0.4f, 0.68f, 0.28f, 1.0f});
    return mesh.Build("bush");
}

std::shared_ptr<const host::Mesh> Rock(Color stone) {
    FlatMesh mesh;
    AddBipyramid(mesh, Vec3(0.0f, 0.003f, 0.0f), 0.008f, 0.003f, 0.007f, 5, stone, 0.3f);
    AddBipyramid(mesh, Vec3(0.008f, 0.001f, -0.004f), 0.004f, 0.002f, 0.004f, 4, stone);
    return mesh.Build("rock");
}

std::shared_ptr<const host::Mesh> Crystal(Color glow) {
    FlatMesh mesh;
    AddBipyramid(mesh, Vec3(0.0f, 0.01f, 0.0f), 0.004f, 0.01f, 0.022f, 4, glow);
    AddBipyramid(mesh, Vec3(0.006f, 0.006f, 0.002f), 0.0025f, 0.006f, 0.012f, 4, glow, 0.5f);
    AddBipyramid(mesh, Vec3(-0.005f, 0.005f, -0.003f), 0.0025f, 0.005f, 0.01f, 4, glow, 0.25f);
    return mesh.Build("crystal");
}

std::shared_ptr<const host::Mesh> Cactus() {
    FlatMesh mesh;
    const Color green{0.36f, 0.6f, 0.3f, 1.0f};
    AddFrustum(mesh, 0.0f, 0.0035f, 0.026f, 0.003f, 6, green);
    AddFrustum(mesh, 0.0f, 0.0025f, 0.014f, 0.002f, 6, green);
    AddFrustum(mesh, 0.010f, 0.002f, 0.018f, 0.0018f, 5, green);
    return mesh.Build("cactus");
}

std::shared_ptr<const host::Mesh> Mushroom() {
    FlatMesh mesh;
    AddFrustum(mesh, 0.0f, 0.0025f, 0.01f, 0.002f, 6, {0.92f, 0.88f, 0.8f, 1.0f});
    AddFrustum(mesh, 0.009f, 0.0075f, 0.014f, 0.0f, 7, {0.8f, 0.22f, 0.2f, 1.0f});
    return mesh.Build("mushroom");
}

std::shared_ptr<const host::Mesh> Build(std::string_view name) {
    if (name == "tree")
        return Tree();
    if (name == "pine")
        return Pine({0.16f, 0.42f, 0.3f, 1.0f});
    if (name == "snowpine")
        return Pine({0.86f, 0.92f, 0.96f, 1.0f});
    if (name == "bush")
        return Bush();
    if (name == "rock")
        return Rock({0.55f, 0.53f, 0.5f, 1.0f});
    if (name == "darkrock")
        return Rock({0.3f, 0.27f, 0.3f, 1.0f});
    if (name == "crystal")
        return Crystal({0.55f, 0.85f, 0.95f, 1.0f});
    if (name == "ember")
        return Crystal({0.95f, 0.45f, 0.2f, 1.0f});
    if (name == "cactus")
        return Cactus();
    if (name == "mushroom")
        return Mushroom();
    return nullptr;
}

}  // namespace

const std::vector<std::string_view>& PlanetDecorationShapes() {
    static const std::vector<std::string_view> names = {
        "tree", "pine", "snowpine", "bush", "rock", "darkrock", "crystal", "ember", "cactus", "mushroom"};
    return names;
}

std::shared_ptr<const host::Mesh> PlanetDecorationShape(std::string_view name) {
    // Built once: every planet shares the same shapes.
    static std::mutex guard;
    static std::map<std::string, std::shared_ptr<const host::Mesh>, std::less<>> built;
    std::lock_guard lock(guard);
    if (auto found = built.find(name); found != built.end())
        return found->second;
    std::shared_ptr<const host::Mesh> mesh = Build(name);
    if (mesh)
        built.emplace(std::string(name), mesh);
    return mesh;
}

}  // namespace annelid
