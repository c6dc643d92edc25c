#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace annelid {

// A yes-or-no fact about component types (is this type a power node?), worked
// out once per type. A propagation asks it of every component of every occupant
// it looks at, always about the same few dozen types, so the types met are also
// kept in a small table by address, where nearly every question takes one probe.
// Not shared between threads: each keeps its own.
class TypeFacts {
public:
    // The fact for `type`; `learn()` works it out the first time the type is met.
    template <class Learn>
    bool Get(const std::type_info& type, Learn&& learn) {
        // Type objects are 16 bytes or more: neighbours differ from the fifth bit up.
        Known& slot = probe_[(reinterpret_cast<std::uintptr_t>(&type) >> 4) % probe_.size()];
        if (slot.type == &type)
            return slot.fact;
        auto it = std::find_if(known_.begin(), known_.end(), [&](const Known& k) { return k.type == &type; });
        if (it == known_.end()) {
            known_.push_back({&type, learn()});
            it = known_.end() - 1;
        }
        slot = *it;
        return slot.fact;
    }

private:
    struct Known {
        const std::type_info* type = nullptr;
        bool fact = false;
    };
    // Every type met, so a type pushed out of the probe table is never learnt twice.
    std::vector<Known> known_;
    std::array<Known, 64> probe_{};
};

}  // namespace annelid
