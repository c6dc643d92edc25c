/*
 * Keeps the search's positions as parent links and packed moves, and rebuilds a path by climbing
 * from a node to the root and reversing. Nodes are numbered in the order they are added, so
 * `BeginDepth` has to come before the first node of each depth for `Depth` to be right.
 */
#include "solver/search_tree.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace annelid {

uint8_t PackMove(SolverMove move) {
    if (move.head < 0 || move.head >= SearchTree::kMaxHeads)
        throw std::runtime_error("the search keeps at most " + std::to_string(SearchTree::kMaxHeads) +
                                 " worms; head " + std::to_string(move.head) + " is beyond that");
    const std::span<const MoveInput> steps = SolverSteps();
    const auto step = std::find(steps.begin(), steps.end(), move.step) - steps.begin();
    // Head 5 with step index 2 packs to 5 * 4 + 2 = 22, and unpacking gives 22 >> 2 = 5 and 22 & 3
    // = 2. Head 64 would need a ninth bit, hence the check above.
    return static_cast<uint8_t>((move.head << 2) | step);
}

SolverMove UnpackMove(uint8_t packed) {
    return {packed >> 2, SolverSteps()[packed & 3]};
}

SearchTree::SearchTree(int32_t selected) {
    BeginDepth();
    // The root has no parent and no real move: its step is a filler, and only the head matters, as
    // the worm to try first.
    Add(-1, {selected, MoveInput::Up});
}

int32_t SearchTree::Add(int32_t parent, SolverMove move) {
    const auto node = static_cast<int32_t>(Size());
    parents_.PushBack(parent);
    moves_.PushBack(PackMove(move));
    return node;
}

SolverMove SearchTree::Move(int32_t node) const {
    return UnpackMove(moves_[static_cast<size_t>(node)]);
}

int32_t SearchTree::Depth(int32_t node) const {
    // With depths starting at 0, 1 and 5, node 4 finds the 5 at index 2, so its depth is 1.
    const auto after = std::upper_bound(depthStarts_.begin(), depthStarts_.end(), node);
    return static_cast<int32_t>(after - depthStarts_.begin()) - 1;
}

void SearchTree::PathTo(int32_t node, std::vector<int32_t>& path) const {
    path.clear();
    // Stops before node 0, so the path to the root is empty.
    for (int32_t n = node; n > 0; n = Parent(n))
        path.push_back(n);
    std::reverse(path.begin(), path.end());
}

std::vector<SolverMove> SearchTree::MovesTo(int32_t node) const {
    std::vector<int32_t> path;
    PathTo(node, path);
    std::vector<SolverMove> moves;
    moves.reserve(path.size());
    for (int32_t n : path)
        moves.push_back(Move(n));
    return moves;
}

int64_t SearchTree::Bytes() const {
    return parents_.Bytes() + moves_.Bytes() +
           static_cast<int64_t>(depthStarts_.capacity() * sizeof(int32_t));
}

}  // namespace annelid
