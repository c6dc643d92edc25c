/*
 * Swaps an object's child for the look that matches how many of its achievements are unlocked.
 * Both notifications end in Activate, which counts afresh through the manager rather than keeping
 * a tally, so a repeated unlock cannot skew the result.
 */
#include "achievements/achievement_multi_listener.h"

#include <algorithm>
#include <cmath>

#include "achievements/achievement_manager.h"
#include "host/core/game_object.h"
#include "host/core/scene.h"

namespace annelid {

void AchievementMultiListener::Awake() {
    AchievementManager::AddListener(*this);
}

void AchievementMultiListener::OnDestroy() {
    AchievementManager::RemoveListener(*this);
}

int AchievementMultiListener::RepresentationIndex(int unlockedCount, int achievementCount,
                                                  int representationCount) {
    if (achievementCount <= 0 || representationCount <= 0)
        return 0;
    // In 32-bit floats, as the looks were chosen when the map was authored.
    const float share = static_cast<float>(unlockedCount) / static_cast<float>(achievementCount);
    // Rounding up makes the first unlock leave look 0 at once. With 4 achievements and 3 looks, 1
    // unlocked gives 0.25 * 2 = 0.5, so index 1; 2 gives 1; 3 gives 1.5, so index 2.
    const int index = static_cast<int>(std::ceil(share * static_cast<float>(representationCount - 1)));
    return std::clamp(index, 0, representationCount - 1);
}

void AchievementMultiListener::OnUnlock(Achievement x) {
    if (std::find(achievements.begin(), achievements.end(), x) != achievements.end())
        Activate();
}

void AchievementMultiListener::Activate() {
    const auto unlocked = std::count_if(achievements.begin(), achievements.end(),
                                        [](Achievement id) { return AchievementManager::IsUnlocked(id); });
    for (host::Transform* child : transform().Children())
        scene().Destroy(child->gameObject());
    // The old children are already marked for removal here, so an empty list, like a null entry
    // below, shows nothing.
    if (representations.empty())
        return;
    const int index = RepresentationIndex(static_cast<int>(unlocked), static_cast<int>(achievements.size()),
                                          static_cast<int>(representations.size()));
    if (const host::ObjectTemplate* look = representations[static_cast<std::size_t>(index)]) {
        host::GameObject& shown = scene().Instantiate(*look, &transform());
        // Zero offset and identity rotation place the look exactly on its parent.
        shown.transform().SetLocalPositionAndRotation(host::Vec3(0.0f), host::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

}  // namespace annelid
