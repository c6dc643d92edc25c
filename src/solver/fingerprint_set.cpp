#include "solver/fingerprint_set.h"

#include <algorithm>
#include <utility>

namespace annelid {

namespace {

constexpr size_t kFirstCapacity = 256;
constexpr size_t kTail = 64;

bool Empty(const Fingerprint& f) {
    return f.a == 0 && f.b == 0;
}

}  // namespace

// The high half of the 128-bit product maps `a` onto any table size and keeps
// its order, which the sorted runs rely on.
size_t FingerprintSet::Home(uint64_t a) const {
    return static_cast<size_t>((static_cast<unsigned __int128>(a) * capacity_) >> 64);
}

bool FingerprintSet::Contains(Fingerprint f) const {
    if (capacity_ == 0)
        return false;
    for (size_t at = Home(f.a); at < slots_.size(); ++at) {
        const Fingerprint& slot = slots_[at];
        if (Empty(slot) || slot.a > f.a)
            return false;
        if (slot == f)
            return true;
    }
    return false;
}

bool FingerprintSet::Insert(Fingerprint f) {
    if ((size_ + 1) * 16 > capacity_ * 15)
        Grow();
    size_t at = Home(f.a);
    while (at < slots_.size() && !Empty(slots_[at]) && slots_[at].a <= f.a) {
        if (slots_[at] == f)
            return false;
        ++at;
    }
    // Everything from here up to the next free slot moves one along.
    size_t free = at;
    while (free < slots_.size() && !Empty(slots_[free]))
        ++free;
    if (free == slots_.size())
        Extend();
    std::move_backward(slots_.begin() + static_cast<std::ptrdiff_t>(at),
                       slots_.begin() + static_cast<std::ptrdiff_t>(free),
                       slots_.begin() + static_cast<std::ptrdiff_t>(free + 1));
    slots_[at] = f;
    ++size_;
    return true;
}

// The slots are already in order, so each is placed at its new home or just
// after the one before it, in one pass.
void FingerprintSet::Grow() {
    const std::vector<Fingerprint> old = std::exchange(slots_, {});
    capacity_ = capacity_ == 0 ? kFirstCapacity : capacity_ + capacity_ / 4;
    slots_.reserve(capacity_ + kTail);
    slots_.resize(capacity_ + kTail);
    size_t next = 0;
    for (const Fingerprint& f : old) {
        if (Empty(f))
            continue;
        const size_t at = std::max(Home(f.a), next);
        if (at == slots_.size())
            Extend();
        slots_[at] = f;
        next = at + 1;
    }
}

// A run that reaches the end goes on into more tail; only values crowded on
// purpose get there, so the tail grows by a step at a time, never doubling.
void FingerprintSet::Extend() {
    slots_.reserve(slots_.size() + kTail);
    slots_.resize(slots_.size() + kTail);
}

}  // namespace annelid
