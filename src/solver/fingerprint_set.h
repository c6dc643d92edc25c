#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/fingerprint.h"

namespace annelid {

// The positions a search has seen, as bare fingerprints in one open-addressing
// table kept in order of the first half: a fingerprint sits at or after the
// slot its value maps to, and a run of taken slots is sorted. A lookup then
// stops at the first larger value, so the table can be kept 75% to 94% full
// and still answer in a few probes; it grows by a quarter.
class FingerprintSet {
public:
    // True when `f` was not in the set before.
    bool Insert(Fingerprint f);
    // Safe from many threads at once while nobody inserts.
    bool Contains(Fingerprint f) const;

    size_t Size() const { return size_; }
    // Slots that can be filled before the table grows.
    size_t Capacity() const { return capacity_; }
    int64_t Bytes() const { return static_cast<int64_t>(slots_.capacity() * sizeof(Fingerprint)); }

private:
    size_t Home(uint64_t a) const;
    void Grow();
    void Extend();

    // `capacity_` home slots, then a tail for runs pushed past the last one;
    // the tail grows when a run reaches its end.
    std::vector<Fingerprint> slots_;
    size_t capacity_ = 0;
    size_t size_ = 0;
};

}  // namespace annelid
