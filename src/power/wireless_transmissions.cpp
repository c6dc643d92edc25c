/*
 * Answers which wireless links lie near a cell, from a list kept per thread. Near() scans the
 * list, or, inside an IndexScope with at least 32 links, looks in a grid of buckets 8 cells wide
 * that it builds on first need. The index is a snapshot of positions, so it is dropped when the
 * list is replaced and when the last scope closes. Both ways give ascending list positions, so the
 * choice does not affect the order of propagation.
 */
#include "power/wireless_transmissions.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "power/wireless_transmission.h"

namespace annelid {

namespace {

// Small lists are scanned; the index pays off only when a propagation asks many
// links about many others.
constexpr size_t kIndexFrom = 32;
constexpr int32_t kBucket = 8;

// `positions` and `placed` run parallel to `list` and, like `buckets`, mean something only while
// `indexed` is true.
struct State {
    std::vector<WirelessTransmission*> list;
    int scopes = 0;
    bool indexed = false;
    std::vector<host::Int2> positions;
    std::vector<bool> placed;
    std::unordered_map<host::Int2, std::vector<size_t>, host::Int2Hash> buckets;
};

// One per thread: a level is played on one thread, and levels played side by
// side on others keep their own links.
State& Shared() {
    thread_local State state;
    return state;
}

int32_t BucketOf(int32_t v) {
    // Rounds down rather than toward zero, so that bucket 0 does not also take the cells just
    // below it: 7 gives 0, -1 and -8 give -1, and -9 gives -2.
    return v >= 0 ? v / kBucket : -((-v + kBucket - 1) / kBucket);
}

bool Within(host::Int2 a, host::Int2 b, int32_t reach) {
    // Widened first, as the difference of two 32-bit coordinates may not fit in 32 bits.
    const int64_t dx = std::llabs(static_cast<int64_t>(a.x) - b.x);
    const int64_t dy = std::llabs(static_cast<int64_t>(a.y) - b.y);
    return dx + dy <= reach;
}

void BuildIndex(State& s) {
    s.positions.assign(s.list.size(), {});
    s.placed.assign(s.list.size(), false);
    s.buckets.clear();
    for (size_t i = 0; i < s.list.size(); ++i) {
        annelid::Entity* e = s.list[i] ? s.list[i]->Entity() : nullptr;
        // The slot stays unplaced, so its default position is not mistaken for a real one.
        if (!e)
            continue;
        s.positions[i] = e->position;
        s.placed[i] = true;
        s.buckets[{BucketOf(e->position.x), BucketOf(e->position.y)}].push_back(i);
    }
    s.indexed = true;
}

}  // namespace

void WirelessTransmissions::Set(std::vector<WirelessTransmission*> list) {
    State& s = Shared();
    s.list = std::move(list);
    // Without this, a list replaced inside a scope would be searched with the old list's
    // positions.
    s.indexed = false;
}

void WirelessTransmissions::Clear() {
    Set({});
}

const std::vector<WirelessTransmission*>& WirelessTransmissions::List() {
    return Shared().list;
}

void WirelessTransmissions::Near(host::Int2 cell, int32_t reach, std::vector<size_t>& out) {
    out.clear();
    if (reach < 0)
        return;
    State& s = Shared();
    if (s.scopes == 0 || s.list.size() < kIndexFrom) {
        // Reads positions live, since links may move when no scope is open.
        for (size_t i = 0; i < s.list.size(); ++i) {
            annelid::Entity* e = s.list[i] ? s.list[i]->Entity() : nullptr;
            if (e && Within(e->position, cell, reach))
                out.push_back(i);
        }
        return;
    }
    if (!s.indexed)
        BuildIndex(s);
    const int64_t x0 = BucketOf(static_cast<int32_t>(std::max<int64_t>(int64_t{cell.x} - reach, INT32_MIN)));
    const int64_t x1 = BucketOf(static_cast<int32_t>(std::min<int64_t>(int64_t{cell.x} + reach, INT32_MAX)));
    const int64_t y0 = BucketOf(static_cast<int32_t>(std::max<int64_t>(int64_t{cell.y} - reach, INT32_MIN)));
    const int64_t y1 = BucketOf(static_cast<int32_t>(std::min<int64_t>(int64_t{cell.y} + reach, INT32_MAX)));
    // When the square spans more buckets than are occupied, testing each link is cheaper than the
    // lookups. Reach 20 around (0, 0) spans buckets -3 to 2 both ways, 36 in all.
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > static_cast<int64_t>(s.buckets.size())) {
        for (size_t i = 0; i < s.list.size(); ++i) {
            if (s.placed[i] && Within(s.positions[i], cell, reach))
                out.push_back(i);
        }
        return;
    }
    for (int64_t by = y0; by <= y1; ++by) {
        for (int64_t bx = x0; bx <= x1; ++bx) {
            auto it = s.buckets.find({static_cast<int32_t>(bx), static_cast<int32_t>(by)});
            if (it == s.buckets.end())
                continue;
            for (size_t i : it->second) {
                // The buckets cover a square, whose corners lie beyond the Manhattan reach.
                if (Within(s.positions[i], cell, reach))
                    out.push_back(i);
            }
        }
    }
    // Buckets are visited in grid order; sorting restores list order.
    std::sort(out.begin(), out.end());
}

WirelessTransmissions::IndexScope::IndexScope() {
    ++Shared().scopes;
}

WirelessTransmissions::IndexScope::~IndexScope() {
    State& s = Shared();
    // Scopes may nest; only the outermost one ends the snapshot.
    if (--s.scopes == 0)
        s.indexed = false;
}

}  // namespace annelid
