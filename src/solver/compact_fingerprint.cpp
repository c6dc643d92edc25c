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

}  // namespace

// Each entity is one word (cell, facing, flags, the entity it follows) mixed
// with its place in the level; the entities' mixes are summed, pieces made in
// play without their place, so their order does not count. A cell list that
// is not the one the entity started with is hashed in beside its word.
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
    const bool newShape = !authored || (fixed.destruction == Destruction::Split &&
                                        !std::equal(cells, cells + e.cellCount, fixed.startCells.begin(),
                                                    fixed.startCells.end()));
    const uint64_t flags = static_cast<uint64_t>((facing.x + 1) | ((facing.y + 1) << 2)) |
                           (e.completed ? 16u : 0u) | (e.destroyed ? 32u : 0u) | (onTable ? 64u : 0u) |
                           (newShape ? 128u : 0u);
    const uint64_t word = static_cast<uint64_t>(static_cast<uint32_t>(e.position.x) & 0xffffu) |
                          (static_cast<uint64_t>(static_cast<uint32_t>(e.position.y) & 0xffffu) << 16) |
                          (flags << 32) | (static_cast<uint64_t>(static_cast<uint16_t>(e.parent + 1)) << 40) |
                          (static_cast<uint64_t>(e.cellCount) << 56);
    if (authored) {
        const uint64_t place = static_cast<uint64_t>(k) + 1;
        a += MixA(word ^ (place * kSaltA));
        b ^= MixB(word + place * kSaltB);
    } else {
        a += MixA(word ^ kPieceA);
        b += MixB(word + kPieceB);
    }
    if (newShape) {
        shapeBytes_.resize(sizeof(host::Int2) * e.cellCount + sizeof(uint64_t));
        std::memcpy(shapeBytes_.data(), cells, sizeof(host::Int2) * e.cellCount);
        // The shape belongs to its entity's word: tied to it, two pieces cannot trade shapes unseen.
        std::memcpy(shapeBytes_.data() + sizeof(host::Int2) * e.cellCount, &word, sizeof(word));
        const Fingerprint shape = FingerprintOf(shapeBytes_);
        a += MixB(shape.a ^ (authored ? k + 1 : 0));
        b += MixA(shape.b + (authored ? k + 1 : 0));
    }
}

// What never moves, turns or changes was summed once, at the start.
Fingerprint CompactLevel::KeyFingerprint(const CompactState& state) const {
    uint64_t a = fixedA_;
    uint64_t b = fixedB_;
    for (int32_t k : changing_)
        AddTerm(state, static_cast<size_t>(k), a, b);
    for (size_t k = authored_; k < state.entities.size(); ++k)
        AddTerm(state, k, a, b);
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
                           !(fixed.hasController && fixed.pushable) && fixed.destruction == Destruction::None;
        if (still)
            AddTerm(start_, k, fixedA_, fixedB_);
        else
            changing_.push_back(static_cast<int32_t>(k));
    }
}

}  // namespace annelid
