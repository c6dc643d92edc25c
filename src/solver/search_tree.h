#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "solver/turn_resolver.h"

namespace annelid {

// A growing array kept in fixed blocks: no block ever moves, so growing costs
// no copy and no slack beyond the last block, and readers on other threads
// are safe while nobody appends.
template <class T>
class BlockArray {
public:
    void PushBack(T value) {
        if (size_ % kBlock == 0)
            blocks_.push_back(std::make_unique_for_overwrite<T[]>(kBlock));
        blocks_.back()[size_ % kBlock] = value;
        ++size_;
    }
    T operator[](size_t at) const { return blocks_[at / kBlock][at % kBlock]; }
    size_t Size() const { return size_; }
    int64_t Bytes() const {
        return static_cast<int64_t>(blocks_.size() * kBlock * sizeof(T) + blocks_.capacity() * sizeof(void*));
    }

private:
    static constexpr size_t kBlock = size_t{1} << 10;
    std::vector<std::unique_ptr<T[]>> blocks_;
    size_t size_ = 0;
};

// The positions a breadth-first search has found, in the order it found them:
// five bytes each (the parent and the move from it, packed in a byte). A
// position's depth follows from where its depth's first position is.
class SearchTree {
public:
    // The packed move keeps a head in six bits.
    static constexpr int32_t kMaxHeads = 64;

    // The start: the root, with `selected` as the worm that moved last.
    explicit SearchTree(int32_t selected);

    int32_t Add(int32_t parent, SolverMove move);
    // The next positions added are one move deeper than those before.
    void BeginDepth() { depthStarts_.push_back(static_cast<int32_t>(Size())); }

    size_t Size() const { return parents_.Size(); }
    int32_t Parent(int32_t node) const { return parents_[static_cast<size_t>(node)]; }
    SolverMove Move(int32_t node) const;
    // The node's depth, found among the depth starts.
    int32_t Depth(int32_t node) const;
    int32_t DepthStart(int32_t depth) const { return depthStarts_[static_cast<size_t>(depth)]; }
    int32_t Depths() const { return static_cast<int32_t>(depthStarts_.size()); }

    // The nodes from the root's child down to `node`, into `path`.
    void PathTo(int32_t node, std::vector<int32_t>& path) const;
    std::vector<SolverMove> MovesTo(int32_t node) const;
    int64_t Bytes() const;

private:
    BlockArray<int32_t> parents_;
    BlockArray<uint8_t> moves_;
    std::vector<int32_t> depthStarts_;
};

uint8_t PackMove(SolverMove move);
SolverMove UnpackMove(uint8_t packed);

}  // namespace annelid
