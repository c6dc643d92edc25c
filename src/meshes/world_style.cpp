/*
 * Picks entries from a style's lists, at random or by wrapped index, and copes with empty lists.
 */
#include "meshes/world_style.h"

namespace annelid {

std::shared_ptr<host::Mesh> PickRandom(const MeshList& list, host::Random& random) {
    if (list.empty())
        return nullptr;
    return list[static_cast<size_t>(random.Range(0, static_cast<int>(list.size())))];
}

std::string WorldStyle::GetDecoration(int index) const {
    if (decorations.empty())
        return {};
    const int n = static_cast<int>(decorations.size());
    // The second modulo lifts negative remainders: with n = 3, index -1 gives -1, then 2.
    return decorations[static_cast<size_t>(((index % n) + n) % n)];
}

}  // namespace annelid
