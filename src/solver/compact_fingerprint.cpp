#include <algorithm>
#include <cstring>

#include "solver/compact_level.h"

namespace annelid {

namespace {

// Two unrelated finalizers (bijective, full avalanche), one for each half of
// the fingerprint, so that entities colliding in one half are no more likely
// to collide in the other.
uint64_t MixA(uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

uint64_t MixB(uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    return x ^ (x >> 33);
}

constexpr uint64_t kSaltA = 0x9e3779b97f4a7c15ULL;
constexpr uint64_t kSaltB = 0xd6e8feb86659fd93ULL;
constexpr uint64_t kPieceA = 0x243f6a8885a308d3ULL;
constexpr uint64_t kPieceB = 0x13198a2e03707345ULL;
constexpr uint64_t kFollowA = 0x452821e638d01377ULL;
constexpr uint64_t kFollowB = 0xbe5466cf34e90c6cULL;
constexpr uint64_t kCountA = 0xa4093822299f31d0ULL;
constexpr uint64_t kCountB = 0x082efa98ec4e6c89ULL;

}  // namespace

// Each entity is one word (cell, facing, flags, the entity it follows) mixed
// with its place in the level; the entities' mixes are summed, pieces made in
// play without their place, so their order does not count. A cell list that
// is not the one the entity started with is hashed in beside its word.
template <bool kRich>
void CompactLevel::AddTerm(const CompactState& state, size_t k, uint64_t& a, uint64_t& b) const {
    const CompactEntity& e = state.entities[k];
    const Fixed& fixed = fixed_[static_cast<size_t>(e.origin)];
    const bool authored = k < authored_;
    const host::Int2 facing = fixed.globalDir ? host::Int2::Zero() : e.direction;
    const host::Int2* cells = state.cells.data() + e.cellAt;
    const uint8_t* occupant = state.occupant.data();
    bool onTable = e.cellCount > 0;
    for (size_t c = 0; c < e.cellCount && onTable; ++c) {
        const host::Int2 at = e.position + cells[c];
        onTable = at.x >= 0 && at.y >= 0 && at.x < width_ && at.y < height_ &&
                  occupant[static_cast<size_t>(at.x + at.y * width_)] == k + 1;
    }
    const bool newShape = !authored || e.shape != 0;
    const uint64_t flags = static_cast<uint64_t>((facing.x + 1) | ((facing.y + 1) << 2)) |
                           (e.completed ? 16u : 0u) | (e.destroyed ? 32u : 0u) | (onTable ? 64u : 0u) |
                           (newShape ? 128u : 0u);
    // A grown body followed is told by its cell, as the real key tells it: its
    // place among the pieces depends on the order they were made in.
    const bool followsPiece = kRich && static_cast<size_t>(e.parent) >= authored_ && e.parent >= 0;
    const uint64_t follows = followsPiece ? 0xffffu : static_cast<uint16_t>(e.parent + 1);
    const uint64_t word = static_cast<uint64_t>(static_cast<uint32_t>(e.position.x) & 0xffffu) |
                          (static_cast<uint64_t>(static_cast<uint32_t>(e.position.y) & 0xffffu) << 16) |
                          (flags << 32) | (follows << 40) | (static_cast<uint64_t>(e.cellCount) << 56);
    if (followsPiece) {
        const host::Int2 p = state.entities[static_cast<size_t>(e.parent)].position;
        const uint64_t cell = static_cast<uint64_t>(static_cast<uint32_t>(p.x)) |
                              (static_cast<uint64_t>(static_cast<uint32_t>(p.y)) << 32);
        a += MixB(cell ^ word ^ kFollowA);
        b += MixA(cell + word + kFollowB);
    }
    if (authored) {
        const uint64_t place = static_cast<uint64_t>(k) + 1;
        a += MixA(word ^ (place * kSaltA));
        b ^= MixB(word + place * kSaltB);
    } else {
        a += MixA(word ^ kPieceA);
        b += MixB(word + kPieceB);
    }
    if (newShape) {
        a += MixB(e.shape ^ word ^ (authored ? k + 1 : 0));
        b += MixA(e.shape + word + (authored ? k + 1 : 0));
    }
}

// The cells as they now are, or 0 when they are the ones the entity started
// with (a piece never has those: it is keyed by its cells however they lie).
uint64_t CompactLevel::ShapeOf(const CompactState& state, int32_t entity) const {
    const CompactEntity& e = state.entities[static_cast<size_t>(entity)];
    const Fixed& fixed = fixed_[static_cast<size_t>(e.origin)];
    const std::span<const host::Int2> cells = CellsOf(state, entity);
    if (static_cast<size_t>(entity) < authored_ &&
        std::equal(cells.begin(), cells.end(), fixed.startCells.begin(), fixed.startCells.end()))
        return 0;
    shapeBytes_.resize(sizeof(host::Int2) * cells.size() + 1);
    std::memcpy(shapeBytes_.data(), cells.data(), sizeof(host::Int2) * cells.size());
    shapeBytes_.back() = static_cast<char>(cells.size());
    const Fingerprint f = FingerprintOf(shapeBytes_);
    return f.a == 0 ? 1 : f.a;
}

// What never moves, turns or changes was summed once, at the start.
Fingerprint CompactLevel::KeyFingerprint(const CompactState& state) const {
    return richKey_ ? KeyFingerprintOf<true>(state) : KeyFingerprintOf<false>(state);
}

// `kRich`: a worm can grow bodies, or the key holds numbers beside the entities.
template <bool kRich>
Fingerprint CompactLevel::KeyFingerprintOf(const CompactState& state) const {
    uint64_t a = fixedA_;
    uint64_t b = fixedB_;
    for (int32_t k : changing_)
        AddTerm<kRich>(state, static_cast<size_t>(k), a, b);
    for (size_t k = authored_; k < state.entities.size(); ++k)
        AddTerm<kRich>(state, k, a, b);
    if constexpr (kRich) {
        for (size_t c = 0; c < keyed_.size(); ++c) {
            const auto entity = static_cast<size_t>(keyed_[c]);
            const uint64_t count = static_cast<uint32_t>(state.entities[entity].count) | ((c + 1) << 32);
            a += MixA(count ^ kCountA);
            b += MixB(count + kCountB);
        }
    }
    // The number of pieces, so that none and some never sum alike.
    a += MixA(state.entities.size() - authored_ + kPieceB);
    Fingerprint f{a, b};
    if (f.a == 0 && f.b == 0)
        f.b = 1;
    return f;
}

void CompactLevel::SumFixedTerms() {
    fixedA_ = 0;
    fixedB_ = 0;
    changing_.clear();
    for (size_t k = 0; k < authored_; ++k) {
        const Fixed& fixed = fixed_[k];
        const bool still = (fixed.kind == Kind::Machine || fixed.kind == Kind::Block) &&
                           !(fixed.hasController && fixed.pushable) &&
                           fixed.destruction == Destruction::None && !fixed.reshapes;
        if (still)
            AddTerm<true>(start_, k, fixedA_, fixedB_);
        else
            changing_.push_back(static_cast<int32_t>(k));
    }
}

}  // namespace annelid
