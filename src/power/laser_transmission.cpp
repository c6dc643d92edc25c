#include "power/laser_transmission.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "host/core/game_object.h"
#include "power/node_lookup.h"
#include "power/power_transmitter.h"

namespace annelid {

namespace {

// A cell past the range of grid coordinates lies outside every grid: terrain.
std::optional<host::Int2> BeamCell(host::Int2 from, host::Int2 direction, int32_t d) {
    // Widened before multiplying: from x 2147483640 in direction 1, distance 10 gives 2147483650,
    // which is past int32_t and yields no cell instead of overflowing.
    const int64_t x = int64_t{from.x} + int64_t{direction.x} * d;
    const int64_t y = int64_t{from.y} + int64_t{direction.y} * d;
    if (!std::in_range<int32_t>(x) || !std::in_range<int32_t>(y))
        return std::nullopt;
    return host::Int2{static_cast<int32_t>(x), static_cast<int32_t>(y)};
}

// HasSourceAt, from the record.
bool TakesBeamAt(const NodeIndexScope& index, const FiledNode& filed, host::Int2 cell) {
    if (!filed.exact)
        return filed.node->HasSourceAt(cell);
    const auto sources = index.Sources(filed);
    return std::find(sources.begin(), sources.end(), cell) != sources.end();
}

}  // namespace

// Distance-major: every beam takes its first step before any takes its second.
std::vector<PowerTransmitter*> LaserTransmission::GetNeigh(World& world) {
    std::vector<PowerTransmitter*> result;
    std::vector<bool> stopped(directions.size(), false);
    lastTargets.assign(directions.size(), 0);
    annelid::Entity* self = Entity();
    if (laserLimit <= 1 || !self)
        return result;
    const NodeIndexScope* index = NodeIndexScope::Filed();
    size_t running = directions.size();
    for (int32_t d = 1; d < laserLimit && running > 0; ++d) {
        for (size_t i = 0; i < directions.size(); ++i) {
            if (stopped[i])
                continue;
            const std::optional<host::Int2> cell = BeamCell(self->position, directions[i], d);
            annelid::Entity* occupant = nullptr;
            const PositionState state = cell ? world.CheckPosition(*cell, occupant) : PositionState::Terrain;
            if (state == PositionState::Free)
                continue;
            lastTargets[i] = d;
            if (state != PositionState::Entity || !occupant) {
                stopped[i] = true;
                --running;
                continue;
            }
            const FiledNode* filed = index ? index->At(*cell, *occupant) : nullptr;
            if (!(filed ? filed->transparent : occupant->transparent)) {
                stopped[i] = true;
                --running;
            }
            if (filed) {
                if (filed->carries && TakesBeamAt(*index, *filed, *cell))
                    result.push_back(filed->node);
                continue;
            }
            PowerTransmitter* pt = NodeOn(*occupant);
            if (pt && pt->HasSourceAt(*cell) && pt->CanTransferPower())
                result.push_back(pt);
        }
    }
    return result;
}

TransmitterSet& LaserTransmission::ExpandSignal(World& world, TransmitterSet& powered) {
    for (PowerTransmitter* pt : GetNeigh(world))
        powered.Add(pt);
    return powered;
}

}  // namespace annelid
