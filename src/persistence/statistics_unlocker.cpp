/*
 * Subscribes to the statistics manager at start and unlocks achievements from its callbacks. Biome
 * results are matched to achievements by index, and rules are attached to the counter key they
 * name. Both kinds of subscription are filed under this object's address, which is how they are
 * found again on destruction.
 */
#include "persistence/statistics_unlocker.h"

#include "achievements/achievement_manager.h"
#include "persistence/record_file/notices.h"

namespace annelid {

void StatisticsUnlocker::Start() {
    statsManager = StatisticsManager::instance;
    manager_ = statsManager;
    if (!statsManager)
        return;
    statsManager->AddBiomeStatisticListener(
        this, [this](std::span<const StatisticsManager::BiomeStats> statistics) {
            OnBiomeStatsUpdate(statistics);
        });
    SetupStatistics();
}

void StatisticsUnlocker::OnDestroy() {
    StatisticsManager* manager = manager_.Get();
    if (!manager)
        return;
    manager->biomeStatisticsListener.Remove(this);
    // One entry per rule on the key, so take out every one this unlocker added.
    for (auto& [key, chain] : manager->statisticListeners) {
        // Starting at the count plus one forces a first pass; the loop ends when a removal changes
        // nothing. If each call takes out one entry, a chain of 3 with 2 from this unlocker goes
        // 3, 2, 1, then stops.
        for (std::size_t before = chain.Count() + 1; chain.Count() < before;) {
            before = chain.Count();
            chain.Remove(this);
        }
    }
}

void StatisticsUnlocker::SetupStatistics() {
    if (!statsManager || !unlockerRules)
        return;
    for (const StatisticUnlockerRule& rule : unlockerRules->items) {
        const std::optional<std::string> key = StatisticTypes::FromID(rule.statisticID);
        if (!key) {
            Notices::Log("statistic rule for achievement " + AchievementName(rule.achievementID) +
                         " names a statistic without a key; it is skipped");
            continue;
        }
        // The rule is captured by copy, so the listener does not depend on the rule list staying
        // alive.
        statsManager->AddStatisticListener(*key, this, [rule](int32_t value) {
            if (value >= rule.threshold)
                AchievementManager::Unlock(rule.achievementID);
        });
    }
}

void StatisticsUnlocker::OnBiomeStatsUpdate(std::span<const StatisticsManager::BiomeStats> statistics) {
    for (std::size_t i = 0; i < statistics.size() && i < biomeUnlockList.size(); ++i) {
        if (statistics[i].Completed())
            AchievementManager::Unlock(biomeUnlockList[i]);
    }
}

}  // namespace annelid
