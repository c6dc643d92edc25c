/*
 * Serves two kinds of listeners. A counter change goes straight to the listeners of its key, while
 * the biome totals come from a depth-first walk over the slot graph, spread across frames and
 * reported once at its end. Awake has to size the totals and find the first slot before a count
 * can yield anything, and increments are dropped until a save record has supplied the counters.
 */
#include "persistence/statistics_manager.h"

#include <unordered_set>

#include "host/core/scene.h"
#include "persistence/save_manager.h"
#include "progression/level_slot.h"

namespace annelid {

StatisticsManager* StatisticsManager::instance = nullptr;

void StatisticsManager::Awake() {
    for (LevelSlot* slot : scene().FindAll<LevelSlot>(true)) {
        if (slot->is_first) {
            start = slot;
            break;
        }
    }
    instance = this;
    // A negative count is clamped first; cast directly to size_t it would ask for a huge vector.
    biomeStatistics.assign(static_cast<std::size_t>(std::max(biomes, 0)), BiomeStats{});
    SaveManager::AddListener(*this);
}

void StatisticsManager::OnDestroy() {
    SaveManager::RemoveListener(*this);
    if (instance == this)
        instance = nullptr;
}

void StatisticsManager::OnSaveInitialized(SaveData& data) {
    StartRoutine(CountBiomes());
    statistics = data.statistics;
}

void StatisticsManager::UpdateStatistics() {
    StartRoutine(CountBiomes());
}

host::Routine StatisticsManager::CountBiomes() {
    for (BiomeStats& biome : biomeStatistics)
        biome = BiomeStats{};
    // Without a first slot there is no map to count; telling the listeners
    // "0 of 0" would hand out every biome's achievement.
    if (!start)
        co_return;
    std::vector<LevelSlot*> stack = {start};
    std::unordered_set<const LevelSlot*> visited;
    int counter = 0;
    while (!stack.empty()) {
        LevelSlot* slot = stack.back();
        stack.pop_back();
        for (LevelSlot* child : slot->childs) {
            // Marked when pushed, not when popped, so a slot with two parents is stacked once.
            if (visited.insert(child).second)
                stack.push_back(child);
        }
        // A slot whose zone is outside the table is left out of the totals, but its children are
        // already pushed, so the walk continues through it.
        if (slot->zone >= 0 && static_cast<std::size_t>(slot->zone) < biomeStatistics.size()) {
            BiomeStats& biome = biomeStatistics[static_cast<std::size_t>(slot->zone)];
            if (slot->info->complete)
                ++biome.unlocked;
            ++biome.total;
        }
        // Runs from 1 to 14 and wraps to 0 at the fifteenth slot, where the routine yields.
        counter = (counter + 1) % kSlotsPerFrame;
        if (counter == 0)
            co_await host::NextFrame{};
    }
    if (!biomeStatisticsListener.Empty())
        biomeStatisticsListener(biomeStatistics);
}

void StatisticsManager::AddBiomeStatisticListener(const void* subscriber,
                                                  std::function<void(std::span<const BiomeStats>)> listener) {
    biomeStatisticsListener.Add(subscriber, std::move(listener));
}

host::Multicast<int32_t>& StatisticsManager::GetStatisticListener(const std::string& key) {
    // An unknown key gets an empty entry here. Map insertions do not move other entries, so the
    // returned reference stays valid.
    return statisticListeners[key];
}

void StatisticsManager::AddStatisticListener(const std::string& key, const void* subscriber,
                                             std::function<void(int32_t)> listener) {
    GetStatisticListener(key).Add(subscriber, std::move(listener));
}

void StatisticsManager::IncrementStatistic(const std::string& key, int32_t value) {
    if (!statistics)
        return;
    statistics->IncrementStatistic(key, value);
    GetStatisticListener(key)(value);
}

int32_t StatisticsManager::GetStatistic(const std::string& key) const {
    return statistics ? statistics->GetStatistic(key) : 0;
}

}  // namespace annelid
