#include "flow/game_flow/level_slot_operator_animation.h"

#include "flow/game_flow/animation_scene_manager.h"

namespace annelid {

void LevelSlotOperatorAnimation::OnComplete() {
    if (AnimationSceneManager* scenes = AnimationSceneManager::instance)
        scenes->PlayAnimationScene(animationPrefab);
}

}  // namespace annelid
