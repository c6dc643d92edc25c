#include "power/wireless_transmissions.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "power/wireless_transmission.h"

namespace annelid {

namespace {

// Small lists are scanned; the index pays off only when a propagation asks many
// links about many others.
constexpr size_t kIndexFrom = 32;
constexpr int32_t kBucket = 8;
// Links spread so thinly that their buckets would outnumber them this many times
// over are scanned instead.
constexpr int64_t kBucketsPerLink = 16;

// The links by bucket of kBucket x kBucket cells, on a flat grid of buckets that
// covers every link: the links of bucket b are members[starts[b] .. starts[b + 1]),
// in list order. Rebuilt for each propagation into the same memory.
struct BucketGrid {
    int64_t x0 = 0;
    int64_t y0 = 0;
    int64_t width = 0;
    int64_t height = 0;
    std::vector<uint32_t> starts;
    std::vector<uint32_t> members;
    std::vector<uint32_t> next;
};

struct State {
    std::vector<WirelessTransmission*> list;
    int scopes = 0;
    bool indexed = false;
    // False when the links lie too far apart for a grid of buckets: then the
    // noted positions are scanned.
    bool gridded = false;
    std::vector<host::Int2> positions;
    std::vector<uint8_t> placed;
    BucketGrid grid;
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

size_t BucketIndex(const BucketGrid& grid, int64_t bx, int64_t by) {
    return static_cast<size_t>((by - grid.y0) * grid.width + (bx - grid.x0));
}

void FillGrid(State& s) {
    BucketGrid& grid = s.grid;
    int64_t x1 = 0;
    int64_t y1 = 0;
    size_t placedCount = 0;
    for (size_t i = 0; i < s.list.size(); ++i) {
        if (!s.placed[i])
            continue;
        const int64_t bx = BucketOf(s.positions[i].x);
        const int64_t by = BucketOf(s.positions[i].y);
        if (placedCount++ == 0) {
            grid.x0 = x1 = bx;
            grid.y0 = y1 = by;
        }
        grid.x0 = std::min(grid.x0, bx);
        grid.y0 = std::min(grid.y0, by);
        x1 = std::max(x1, bx);
        y1 = std::max(y1, by);
    }
    grid.width = placedCount ? x1 - grid.x0 + 1 : 0;
    grid.height = placedCount ? y1 - grid.y0 + 1 : 0;
    const int64_t buckets = grid.width * grid.height;
    s.gridded = buckets <= kBucketsPerLink * static_cast<int64_t>(s.list.size());
    if (!s.gridded)
        return;
    grid.starts.assign(static_cast<size_t>(buckets) + 1, 0);
    for (size_t i = 0; i < s.list.size(); ++i) {
        if (s.placed[i])
            ++grid.starts[BucketIndex(grid, BucketOf(s.positions[i].x), BucketOf(s.positions[i].y)) + 1];
    }
    for (size_t b = 1; b < grid.starts.size(); ++b)
        grid.starts[b] += grid.starts[b - 1];
    grid.next.assign(grid.starts.begin(), grid.starts.end() - 1);
    grid.members.resize(placedCount);
    for (size_t i = 0; i < s.list.size(); ++i) {
        if (s.placed[i]) {
            const size_t b = BucketIndex(grid, BucketOf(s.positions[i].x), BucketOf(s.positions[i].y));
            grid.members[grid.next[b]++] = static_cast<uint32_t>(i);
        }
    }
}

void BuildIndex(State& s) {
    s.positions.assign(s.list.size(), {});
    s.placed.assign(s.list.size(), 0);
    for (size_t i = 0; i < s.list.size(); ++i) {
        annelid::Entity* e = s.list[i] ? s.list[i]->Entity() : nullptr;
        if (!e)
            continue;
        s.positions[i] = e->position;
        s.placed[i] = 1;
    }
    FillGrid(s);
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
        for (size_t i = 0; i < s.list.size(); ++i) {
            annelid::Entity* e = s.list[i] ? s.list[i]->Entity() : nullptr;
            if (e && Within(e->position, cell, reach))
                out.push_back(i);
        }
        return;
    }
    if (!s.indexed)
        BuildIndex(s);
    const BucketGrid& grid = s.grid;
    const int64_t x0 = std::max<int64_t>(
        grid.x0, BucketOf(static_cast<int32_t>(std::max<int64_t>(int64_t{cell.x} - reach, INT32_MIN))));
    const int64_t x1 = std::min<int64_t>(
        grid.x0 + grid.width - 1,
        BucketOf(static_cast<int32_t>(std::min<int64_t>(int64_t{cell.x} + reach, INT32_MAX))));
    const int64_t y0 = std::max<int64_t>(
        grid.y0, BucketOf(static_cast<int32_t>(std::max<int64_t>(int64_t{cell.y} - reach, INT32_MIN))));
    const int64_t y1 = std::min<int64_t>(
        grid.y0 + grid.height - 1,
        BucketOf(static_cast<int32_t>(std::min<int64_t>(int64_t{cell.y} + reach, INT32_MAX))));
    if (s.gridded && (x0 > x1 || y0 > y1))
        return;
    if (!s.gridded || (x1 - x0 + 1) * (y1 - y0 + 1) > static_cast<int64_t>(s.list.size())) {
        for (size_t i = 0; i < s.list.size(); ++i) {
            if (s.placed[i] && Within(s.positions[i], cell, reach))
                out.push_back(i);
        }
        return;
    }
    for (int64_t by = y0; by <= y1; ++by) {
        for (int64_t bx = x0; bx <= x1; ++bx) {
            const size_t b = BucketIndex(grid, bx, by);
            for (uint32_t m = grid.starts[b]; m < grid.starts[b + 1]; ++m) {
                const uint32_t i = grid.members[m];
                if (Within(s.positions[i], cell, reach))
                    out.push_back(i);
            }
        }
    }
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
