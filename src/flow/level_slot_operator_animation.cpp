#include "flow/level_slot_operator_animation.h"

#include "flow/animation_scene_manager.h"

namespace annelid {

void LevelSlotOperatorAnimation::OnComplete() {
    if (AnimationSceneManager* scenes = AnimationSceneManager::instance)
        scenes->PlayAnimationScene(animationPrefab);
}

}  // namespace annelid
