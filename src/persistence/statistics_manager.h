#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "host/core/component.h"
#include "host/core/multicast.h"
#include "host/core/routine.h"
#include "persistence/save_data.h"
#include "persistence/statistics.h"

namespace annelid {

class LevelSlot;

// The save record's counters, and the per-biome count of complete slots,
// recounted from the slot graph whenever the record is initialised or a level
// is left.
class StatisticsManager : public host::Component, public ISaveListener {
public:
    struct BiomeStats {
        int32_t unlocked = 0;  // complete slots of the biome
        int32_t total = 0;     // slots of the biome counted
        bool Completed() const { return unlocked == total; }
        bool operator==(const BiomeStats&) const = default;
    };

    // The count stops for a frame after this many slots.
    static constexpr int kSlotsPerFrame = 15;

    static StatisticsManager* instance;

    int32_t biomes = 5;
    LevelSlot* start = nullptr;
    std::shared_ptr<Statistics> statistics;
    std::map<std::string, host::Multicast<int32_t>, std::less<>> statisticListeners;
    host::Multicast<std::span<const BiomeStats>> biomeStatisticsListener;
    // Indexed by a slot's zone; partial while a count runs.
    std::vector<BiomeStats> biomeStatistics;

    void OnSaveInitialized(SaveData& data) override;
    void OnSaveUpdated(SaveData&) override {}
    void OnSaveVersionUpdated(SaveData&) override {}

    void UpdateStatistics();
    void AddBiomeStatisticListener(const void* subscriber,
                                   std::function<void(std::span<const BiomeStats>)> listener);
    host::Multicast<int32_t>& GetStatisticListener(const std::string& key);
    void AddStatisticListener(const std::string& key, const void* subscriber,
                              std::function<void(int32_t)> listener);
    // Adds to the counter, then tells the key's listeners the amount added.
    void IncrementStatistic(const std::string& key, int32_t value);
    int32_t GetStatistic(const std::string& key) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    host::Routine CountBiomes();
};

}  // namespace annelid
