#pragma once

#include <cstddef>

namespace annelid {

// Whether a slot with `parents` parents, `complete` of them complete, may open:
// all of them when `mustUnlockAll`, otherwise one. A slot without parents may.
inline bool ParentsAllowUnlock(std::size_t parents, std::size_t complete, bool mustUnlockAll) {
    return complete == parents || (complete >= 1 && !mustUnlockAll);
}

}  // namespace annelid
