#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "achievements/achievement.h"
#include "host/core/component.h"
#include "host/core/field_codec.h"
#include "host/core/life.h"
#include "host/core/registry.h"
#include "persistence/statistics.h"
#include "persistence/statistics_manager.h"

namespace annelid {

// Grants `achievementID` whenever `statisticID` grows by at least `threshold` at once.
struct StatisticUnlockerRule {
    StatisticTypes::ID statisticID = StatisticTypes::ID::MOVE;
    Achievement achievementID = Achievement::COMPLETE_GRAZY;
    int32_t threshold = 0;

    static void Describe(host::RecordFields<StatisticUnlockerRule>& f) {
        f.Field("statisticID", &StatisticUnlockerRule::statisticID)
            .Field("achievementID", &StatisticUnlockerRule::achievementID)
            .Field("threshold", &StatisticUnlockerRule::threshold);
    }
};

struct StatisticsUnlockerRules {
    std::vector<StatisticUnlockerRule> items;

    static void Describe(host::RecordFields<StatisticsUnlockerRules>& f) {
        f.Field("items", &StatisticsUnlockerRules::items);
    }
};

// Turns the statistics into achievements: a biome whose slots are all complete
// grants its entry of `biomeUnlockList`, and each rule grants its own.
class StatisticsUnlocker : public host::Component {
public:
    std::vector<Achievement> biomeUnlockList;  // one per biome index
    std::shared_ptr<const StatisticsUnlockerRules> unlockerRules;
    StatisticsManager* statsManager = nullptr;

    static void Describe(host::ComponentFields<StatisticsUnlocker>& f) {
        f.Field("biomeUnlockList", &StatisticsUnlocker::biomeUnlockList)
            .Field("unlockerRules", &StatisticsUnlocker::unlockerRules);
    }

    void SetupStatistics();
    void OnBiomeStatsUpdate(std::span<const StatisticsManager::BiomeStats> statistics);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    host::Ref<StatisticsManager> manager_;
};

}  // namespace annelid
