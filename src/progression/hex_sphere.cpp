#include "progression/hex_sphere.h"

namespace annelid {

namespace {

std::shared_ptr<const host::Mesh> Draw(const std::vector<std::shared_ptr<const host::Mesh>>& meshes,
                                       host::Random& random) {
    if (meshes.empty())
        return nullptr;
    return meshes[static_cast<std::size_t>(random.Range(0, static_cast<int>(meshes.size())))];
}

}  // namespace

std::shared_ptr<const host::Mesh> BiomeStyle::GetRandomTopDecoration(host::Random& random) const {
    return Draw(topDecorations, random);
}

std::shared_ptr<const host::Mesh> BiomeStyle::GetRandomSideDecorations(host::Random& random) const {
    return Draw(sideDecorations, random);
}

void HexSphere::ResizeHeights(int count) {
    while (static_cast<int>(heights.size()) < count)
        heights.emplace_back();
}

void HexSphere::TrimHeights(int count) {
    while (static_cast<int>(heights.size()) > count && count >= 0)
        heights.pop_back();
}

}  // namespace annelid
