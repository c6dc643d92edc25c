/*
 * Keeps nodes distinct by testing membership before each append.
 */
#include "power/transmitter_set.h"

#include <algorithm>

namespace annelid {

bool TransmitterSet::Add(PowerTransmitter* pt) {
    if (Contains(pt))
        return false;
    AddNew(pt);
    return true;
}

bool TransmitterSet::Contains(const PowerTransmitter* pt) const {
    if (items_.size() <= kScanLimit)
        return std::find(items_.begin(), items_.end(), pt) != items_.end();
    // Indexes only what was added since the last lookup: the first one at 17 items inserts all 17,
    // the next at 18 just one.
    for (; indexed_ < items_.size(); ++indexed_)
        index_.insert(items_[indexed_]);
    return index_.count(pt) != 0;
}

}  // namespace annelid
