#pragma once

#include <string>

#include "host/core/registry.h"
#include "progression/level_slot_operator.h"

namespace annelid {

// Plays a cut-scene when the player completes its slot's level.
class LevelSlotOperatorAnimation : public LevelSlotOperator {
public:
    // The scene template's name.
    std::string animationPrefab;

    static void Describe(host::ComponentFields<LevelSlotOperatorAnimation>& f) {
        f.Field("animationPrefab", &LevelSlotOperatorAnimation::animationPrefab);
    }

    void OnComplete() override;
};

}  // namespace annelid
