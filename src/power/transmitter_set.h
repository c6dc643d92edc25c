#pragma once

#include <cstddef>
#include <unordered_set>
#include <vector>

namespace annelid {

class PowerTransmitter;

// Distinct nodes in the order they were found. Expansion results are a handful of
// nodes, so membership is a scan until the set grows; then a hash index takes over.
class TransmitterSet {
public:
    // False (and nothing changes) when the node is already there.
    bool Add(PowerTransmitter* pt);
    // For a caller that already knows the node is not in the set.
    void AddNew(PowerTransmitter* pt) {
        if (items_.capacity() == 0)
            items_.reserve(kFirstCapacity);
        items_.push_back(pt);
    }
    bool Contains(const PowerTransmitter* pt) const;
    // Keeps the storage for the next fill. An index that grew once keeps its
    // buckets, and clearing it wipes them all: it is cleared only when it holds something.
    void Clear() {
        items_.clear();
        if (indexed_ > 0)
            index_.clear();
        indexed_ = 0;
    }

    size_t Size() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    const std::vector<PowerTransmitter*>& Items() const { return items_; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    static constexpr size_t kScanLimit = 16;
    // Most expansions find a few neighbours: one allocation instead of three.
    static constexpr size_t kFirstCapacity = 4;

    std::vector<PowerTransmitter*> items_;
    // Catches up with `items_` lazily, only once the set is past the scan limit.
    mutable std::unordered_set<const PowerTransmitter*> index_;
    mutable size_t indexed_ = 0;
};

}  // namespace annelid
